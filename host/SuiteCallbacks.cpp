// The basic suite and the two suites it hands out, "PF ANSI Suite" version 1 and "PF Handle
// Suite" version 2. None of their functions carries an effect_ref: they serve the host current on
// the calling thread, and fail when there is none.
#include "HostImpl.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zqf {
namespace host {
namespace {

// The suite names this host does not know, or knows under another version.
constexpr SPErr kSuiteNotFound = PF_Err_INVALID_CALLBACK;

// Makes the key under which acquireSuite and releaseSuite log and count a suite, such as "PF
// Handle Suite/2". Both must build it here, or a release would not find its acquisition.
std::string suiteKey(const char* name, A_long version) {
    return std::string(name) + "/" + std::to_string(version);
}

// Both name and version must match. The pointer leads to a table kept in the host, so it is good
// only as long as that host.
const void* suiteFor(Host::Impl& host, const std::string& name, A_long version) {
    if (name == kPFANSISuite && version == kPFANSISuiteVersion1) {
        return &host.ansiSuite;
    }
    if (name == kPFHandleSuite && version == kPFHandleSuiteVersion1) {
        return &host.handleSuite;
    }
    return nullptr;
}

SPErr acquireSuite(const char* name, A_long version, const void** suite) {
    Host::Impl* host = Host::Impl::current;
    if (!host || !name || !suite) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    return guarded([&]() -> PF_Err {
        // The fault goes by name alone, so it refuses every version of that suite, and it comes
        // before the lookup.
        if (name == host->faults().unavailableSuite) {
            return host->faults().error;
        }
        const void* found = suiteFor(*host, name, version);
        if (!found) {
            return kSuiteNotFound;
        }
        // Claims success with a null suite, to show what a module does with it. Nothing is logged
        // or counted, so this acquisition leaves nothing to release.
        if (host->faults().nullSuite) {
            *suite = nullptr;
            return kSPNoError;
        }
        const std::string key = suiteKey(name, version);
        host->log().acquired.push_back(key);
        ++host->suitesHeld[key];
        *suite = found;
        return kSPNoError;
    });
}

SPErr releaseSuite(const char* name, A_long version) {
    Host::Impl* host = Host::Impl::current;
    if (!host || !name) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    return guarded([&]() -> PF_Err {
        const std::string key = suiteKey(name, version);
        // Logged before the check, so the log also shows releases that are then refused.
        host->log().released.push_back(key);
        const auto held = host->suitesHeld.find(key);
        // The entry stays in the map at 0 after the last release, so both tests are needed: after
        // one acquisition and two releases, the second release finds a count of 0 and fails.
        if (held == host->suitesHeld.end() || held->second == 0) {
            return kSuiteNotFound;
        }
        --held->second;
        return kSPNoError;
    });
}

SPBoolean isEqual(const char* token1, const char* token2) {
    return token1 && token2 && std::strcmp(token1, token2) == 0;
}

SPErr allocateBlock(size_t size, void** block) {
    if (!block) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    *block = std::malloc(size);
    // malloc may return null for a size of 0, which is not a lack of memory and so counts as
    // success.
    return *block || size == 0 ? SPErr{kSPNoError} : SPErr{PF_Err_OUT_OF_MEMORY};
}

SPErr freeBlock(void* block) {
    std::free(block);
    return kSPNoError;
}

SPErr reallocateBlock(void* block, size_t newSize, void** newblock) {
    if (!newblock) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    void* moved = std::realloc(block, newSize);
    // When realloc fails the old block is still valid and still the caller's, so newblock is left
    // unwritten.
    if (!moved && newSize != 0) {
        return PF_Err_OUT_OF_MEMORY;
    }
    *newblock = moved;
    return kSPNoError;
}

SPErr undefined() { return PF_Err_INVALID_CALLBACK; }

// The host's sprintf writes as the C library's does: the module answers for the room.
int ansiSprintf(A_char* buffer, const A_char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = std::vsprintf(buffer, format, args);
    va_end(args);
    return written;
}

A_char* ansiStrcpy(A_char* dest, const A_char* src) { return std::strcpy(dest, src); }

PF_Handle newHandle(A_HandleSize size) {
    Host::Impl* host = Host::Impl::current;
    if (!host) {
        return nullptr;
    }
    // Counted before the fault is applied, so the log includes requests that fail.
    ++host->log().newHandles;
    if (host->faults().newHandleFails) {
        return nullptr;
    }
    // The caller is a module calling through a plain function pointer, so no exception may leave;
    // a failed allocation becomes a null handle.
    try {
        return host->handles.create(static_cast<std::size_t>(size));
    } catch (...) {
        return nullptr;
    }
}

void* lockHandle(PF_Handle handle) {
    Host::Impl* host = Host::Impl::current;
    // The handle is looked up before it is dereferenced, so one the host does not know gives null
    // instead of a read through a stray pointer.
    return host && host->handles.find(handle) ? *handle : nullptr;
}

// Blocks never move while the module holds them, so unlocking has nothing to do.
void unlockHandle(PF_Handle) {}

void disposeHandle(PF_Handle handle) {
    if (Host::Impl* host = Host::Impl::current) {
        host->handles.dispose(handle);
    }
}

A_HandleSize handleSize(PF_Handle handle) {
    Host::Impl* host = Host::Impl::current;
    const std::vector<std::uint8_t>* bytes = host ? host->handles.find(handle) : nullptr;
    // A result of 0 can mean an empty block, an unknown handle or no current host.
    return bytes ? bytes->size() : 0;
}

PF_Err resizeHandle(A_HandleSize new_sizeL, PF_Handle* handlePH) {
    Host::Impl* host = Host::Impl::current;
    if (!host || !handlePH) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    // An unsuccessful resize is reported as a bad parameter; an exception on the way is left to
    // guarded to turn into an error code.
    return guarded([&] {
        return host->handles.resize(*handlePH, static_cast<std::size_t>(new_sizeL))
                   ? static_cast<PF_Err>(PF_Err_NONE)
                   : static_cast<PF_Err>(PF_Err_BAD_CALLBACK_PARAM);
    });
}

}  // namespace

SPBasicSuite basicSuite() {
    // The initialisers fill the record by position, so their order must follow the members of
    // SPBasicSuite.
    return SPBasicSuite{acquireSuite, releaseSuite,    isEqual,  allocateBlock,
                        freeBlock,    reallocateBlock, undefined};
}

PF_ANSICallbacksSuite1 ansiSuite() {
    // Starts from zeros, so a member not assigned below would be null. Each math function converts
    // to its member's pointer type, which also picks the right overload where the library has
    // several.
    PF_ANSICallbacksSuite1 suite{};
    suite.atan = ::atan;
    suite.atan2 = ::atan2;
    suite.ceil = ::ceil;
    suite.cos = ::cos;
    suite.exp = ::exp;
    suite.fabs = ::fabs;
    suite.floor = ::floor;
    suite.fmod = ::fmod;
    suite.hypot = ::hypot;
    suite.log = ::log;
    suite.log10 = ::log10;
    suite.pow = ::pow;
    suite.sin = ::sin;
    suite.sqrt = ::sqrt;
    suite.tan = ::tan;
    suite.sprintf = ansiSprintf;
    suite.strcpy = ansiStrcpy;
    suite.asin = ::asin;
    suite.acos = ::acos;
    return suite;
}

PF_HandleSuite1 handleSuite() {
    return PF_HandleSuite1{newHandle,     lockHandle, unlockHandle,
                           disposeHandle, handleSize, resizeHandle};
}

}  // namespace host
}  // namespace zqf
