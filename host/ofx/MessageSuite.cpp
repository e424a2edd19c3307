// The message suite, versions 1 and 2: every message is noted in the host's log, formatted, with
// the effect it was posted for.
#include "Suites.h"

#include "Effect.h"
#include "SuiteGuard.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace zqf {
namespace ofxhost {
namespace {

// Runs vsnprintf twice, first with no buffer to learn the length, then to write. "%d px" with 12
// measures 5 characters, so the buffer holds 6 with the terminating null. A null format gives an
// empty text, and one that vsnprintf rejects is returned unformatted.
std::string formatted(const char* format, va_list args) {
    if (!format) {
        return "";
    }
    va_list counting;
    // The measuring pass uses up the list it reads, so it gets a copy; args itself must still be
    // unread for the second pass.
    va_copy(counting, args);
    const int length = std::vsnprintf(nullptr, 0, format, counting);
    va_end(counting);
    if (length < 0) {
        return format;
    }
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    return text.data();
}

// What a handle names in the log; a handle that is no effect of the host is a violation.
std::string targetOf(void* handle, const char* call) {
    // A null handle is no violation: the message is logged as being for no effect.
    if (!handle) {
        return "none";
    }
    if (const Effect* effect = Effect::fromHandle(handle)) {
        return effect->target();
    }
    misuse(std::string(call) + " for a handle that is no effect", kOfxStatErrBadHandle);
    return "unknown";
}

// Shared by message and setPersistentMessage; call names the suite function in the log entry and
// in a violation. A null type or id is logged as an empty string, and nothing is logged when no
// host is current.
OfxStatus post(const char* call, void* handle, const char* type, const char* id, const char* format,
               va_list args) {
    TestHost* host = TestHost::current();
    if (!host) {
        return kOfxStatFailed;
    }
    host->recordMessage(
        {call, targetOf(handle, call), type ? type : "", id ? id : "", formatted(format, args)});
    return kOfxStatOK;
}

// Only a question that was logged answers with the host's questionReply; other types, a null type
// among them, return the status of post.
OfxStatus message(void* handle, const char* type, const char* id, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const OfxStatus status = guarded("message", [&] {
        const OfxStatus posted = post("message", handle, type, id, format, args);
        TestHost* host = TestHost::current();
        const bool question = type && std::string(type) == kOfxMessageQuestion;
        return posted == kOfxStatOK && question && host ? host->questionReply() : posted;
    });
    // The lambda reads args by reference, so the list may end only once guarded has returned.
    va_end(args);
    return status;
}

// Persistent messages stay on an instance; anything else is not allowed a handle here.
bool onInstance(void* handle, const char* call) {
    const Effect* effect = Effect::fromHandle(handle);
    if (effect && effect->kind() == EffectKind::Instance) {
        return true;
    }
    misuse(std::string(call) + " for a handle that is no instance", kOfxStatErrBadHandle);
    return false;
}

OfxStatus setPersistentMessage(void* handle, const char* type, const char* id, const char* format,
                               ...) {
    if (!onInstance(handle, "setPersistentMessage")) {
        return kOfxStatErrBadHandle;
    }
    va_list args;
    va_start(args, format);
    const OfxStatus status = guarded("setPersistentMessage", [&] {
        return post("setPersistentMessage", handle, type, id, format, args);
    });
    va_end(args);
    return status;
}

OfxStatus clearPersistentMessage(void* handle) {
    return guarded("clearPersistentMessage", [&] {
        if (!onInstance(handle, "clearPersistentMessage")) {
            return kOfxStatErrBadHandle;
        }
        TestHost* host = TestHost::current();
        if (host) {
            // There is no message to carry, so type, id and text stay empty; the target is a fixed
            // word, not the effect's own target().
            host->recordMessage({"clearPersistentMessage", "instance", "", "", ""});
        }
        return kOfxStatOK;
    });
}

}  // namespace

const OfxMessageSuiteV1* messageSuiteV1() {
    static const OfxMessageSuiteV1 suite = {message};
    return &suite;
}

const OfxMessageSuiteV2* messageSuiteV2() {
    static const OfxMessageSuiteV2 suite = {message, setPersistentMessage, clearPersistentMessage};
    return &suite;
}

}  // namespace ofxhost
}  // namespace zqf
