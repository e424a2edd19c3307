// Functions for the callback slots the host offers the modules nothing in: the application's
// services the effects have no business calling, reserved pointer slots, the ANSI block of the
// utility callbacks save strcpy. Each call is recorded in the current host's CallLog as
// "RECORD slot at byte N", fails on its own (PF_Err_INVALID_CALLBACK for an integer result, a
// null or zero one otherwise) and makes the host fail the command it happened in. A module that
// fetches a callback from a wrong offset lands in one of these.
#pragma once

#include "HostApi.h"

#include <cstddef>
#include <utility>

namespace zqf {
namespace host {

// Records the call in the host current on this thread; with none, no command can be failed, so
// it reports on stderr and aborts.
void recordNeverCalled(const char* record, std::size_t offset);

template <class Record>
struct RecordName;
template <>
struct RecordName<PF_InteractCallbacks> {
    static constexpr const char* value = "PF_InteractCallbacks";
};
template <>
struct RecordName<PF_UtilCallbacks> {
    static constexpr const char* value = "PF_UtilCallbacks";
};
template <>
struct RecordName<PF_ANSICallbacks> {
    static constexpr const char* value = "PF_ANSICallbacks";
};
template <>
struct RecordName<PF_PreRenderCallbacks> {
    static constexpr const char* value = "PF_PreRenderCallbacks";
};

template <class Member>
struct MemberOf;
template <class Record, class Slot>
struct MemberOf<Slot Record::*> {
    using record = Record;
    using slot = Slot;
};

// Records a call of the slot `extra` bytes into the member.
template <auto Member>
void recordSlot(std::size_t extra) {
    using Record = typename MemberOf<decltype(Member)>::record;
    static const Record probe{};
    const std::size_t offset = static_cast<std::size_t>(
        reinterpret_cast<const char*>(&(probe.*Member)) - reinterpret_cast<const char*>(&probe));
    recordNeverCalled(RecordName<Record>::value, offset + extra);
}

template <class Result>
Result failedResult() {
    return Result();
}
template <>
inline PF_Err failedResult<PF_Err>() {
    return PF_Err_INVALID_CALLBACK;
}
template <>
inline void failedResult<void>() {}

template <auto Member, class Slot = typename MemberOf<decltype(Member)>::slot>
struct NeverCalled;

template <auto Member, class Result, class... Args>
struct NeverCalled<Member, Result (*)(Args...)> {
    static Result call(Args...) {
        recordSlot<Member>(0);
        return failedResult<Result>();
    }
    template <class Record>
    static void offer(Record& record) {
        record.*Member = call;
    }
};

template <auto Member, class Result, class... Args>
struct NeverCalled<Member, Result (*)(Args..., ...)> {
    static Result call(Args..., ...) {
        recordSlot<Member>(0);
        return failedResult<Result>();
    }
    template <class Record>
    static void offer(Record& record) {
        record.*Member = call;
    }
};

// Untyped pointer slots, alone or in arrays: each gets a function of its own, since a caller
// that takes one for a callback calls it with arguments the function need not know.
template <auto Member, std::size_t Count>
struct UntypedSlots {
    template <std::size_t Index>
    static PF_Err call() {
        recordSlot<Member>(Index * sizeof(void*));
        return PF_Err_INVALID_CALLBACK;
    }
    template <std::size_t... Index>
    static void offerEach(void** slots, std::index_sequence<Index...>) {
        ((slots[Index] = reinterpret_cast<void*>(&call<Index>)), ...);
    }
};

template <auto Member>
struct NeverCalled<Member, void*> : UntypedSlots<Member, 1> {
    template <class Record>
    static void offer(Record& record) {
        NeverCalled::offerEach(&(record.*Member), std::make_index_sequence<1>());
    }
};

template <auto Member, std::size_t Count>
struct NeverCalled<Member, void* [Count]> : UntypedSlots<Member, Count> {
    template <class Record>
    static void offer(Record& record) {
        NeverCalled::offerEach(record.*Member, std::make_index_sequence<Count>());
    }
};

// Puts the never-called function of each member into the record.
template <auto... Members, class Record>
void offerNothing(Record& record) {
    (NeverCalled<Members>::offer(record), ...);
}

}  // namespace host
}  // namespace zqf
