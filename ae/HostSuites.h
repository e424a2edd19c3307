// The per-command cache of host suites: each suite is acquired by name and version on first use
// and given back when the handler that made the cache ends, on the normal path and while an
// exception passes alike.
#pragma once

#include "HostApi.h"

namespace zqf {

class HostSuites {
public:
    // Throws the PF_Err PF_Err_BAD_CALLBACK_PARAM when the host gave no suite access.
    explicit HostSuites(const PF_InData* in_data);
    ~HostSuites();

    // "PF ANSI Suite" version 1 and "PF Handle Suite" version 2. Each throws
    // PF_Err_BAD_CALLBACK_PARAM when the host cannot supply the suite.
    const PF_ANSICallbacksSuite1* ansi();
    const PF_HandleSuite1* handles();

    HostSuites(const HostSuites&) = delete;
    HostSuites& operator=(const HostSuites&) = delete;

private:
    struct Slot {
        const char* name;
        A_long version;
        const void* suite;
    };
    const void* get(Slot& slot);

    SPBasicSuite* basic_;
    Slot ansi_;
    Slot handles_;
};

}  // namespace zqf
