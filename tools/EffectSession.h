// One module loaded into the emulated host and taken through the first two commands of its
// life, global setup and parameter setup, as every zqf-host command needs it.
#pragma once

#include "EmulatedHost.h"
#include "Module.h"

#include <memory>
#include <string>

namespace zqf {
namespace tool {

// What the module answered at global setup.
struct GlobalSetupAnswer {
    A_u_long myVersion = 0;
    PF_OutFlags outFlags = 0;
    PF_OutFlags2 outFlags2 = 0;
};

class EffectSession {
public:
    // MODULE as the command line gives it. Throws Failure naming the module and the reason: a
    // file that cannot be loaded, or a setup command that returns an error.
    explicit EffectSession(const std::string& module);
    EffectSession(const EffectSession&) = delete;
    EffectSession& operator=(const EffectSession&) = delete;

    const host::Module& module() const { return *module_; }
    host::Host& host() { return *host_; }
    const GlobalSetupAnswer& globalSetupAnswer() const { return answer_; }

    // Smart pre-render and render of one frame; throws Failure naming what and the PF_Err.
    void render(host::World& input, host::World& output, const std::string& what);

private:
    std::unique_ptr<host::Module> module_;
    std::unique_ptr<host::Host> host_;
    GlobalSetupAnswer answer_;
};

}  // namespace tool
}  // namespace zqf
