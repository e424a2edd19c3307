/*
 * Loads a module into the emulated host, runs global setup and parameter setup, and renders
 * frames, turning the host's error codes into Failure. The constructor does the whole setup, so a
 * session that exists has passed both commands.
 */
#include "EffectSession.h"

#include "HostError.h"
#include "ModulePath.h"
#include "ToolError.h"

#include <OpenImageIO/filesystem.h>

namespace zqf {
namespace tool {

namespace {

void expectNoError(PF_Err err, const std::string& what) {
    if (err != PF_Err_NONE) throw Failure(what + " failed with PF_Err " + std::to_string(err));
}

}  // namespace

EffectSession::EffectSession(const std::string& module) {
    const std::string path = resolveModulePath(module);
    if (!OIIO::Filesystem::exists(path))
        throw Failure("cannot load module " + path + ": no such file; MODULE is " +
                      shortNamesText() + " or a module file's path");
    try {
        module_.reset(new host::Module(path));
    } catch (const host::HostError& error) {
        // The host's message begins with the file's path.
        throw Failure(std::string("cannot load module ") + error.what());
    }
    // The host is built on the module; module_ is declared before host_, so the host is destroyed
    // first.
    host_.reset(new host::Host(*module_));
    expectNoError(host_->globalSetup(), path + ": global setup");
    // Copied before parameter setup runs, so the answer is global setup's own.
    answer_.myVersion = host_->outData().my_version;
    answer_.outFlags = host_->outData().out_flags;
    answer_.outFlags2 = host_->outData().out_flags2;
    expectNoError(host_->paramsSetup(), path + ": parameter setup");
}

void EffectSession::render(host::World& input, host::World& output, const std::string& what) {
    expectNoError(host_->renderFrame(input, output, input.bitDepth()), "render of " + what);
}

}  // namespace tool
}  // namespace zqf
