// libFuzzer target over the modules' entry point: each input picks a module, then a sequence of
// commands, parameter values, host faults and frames, all driven through the emulated host.
#include "FuzzSteps.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using zqf::fuzz::FuzzInput;
using zqf::host::Host;
using zqf::host::Module;

constexpr int kMaxSteps = 24;

struct LoadedModule {
    std::unique_ptr<Module> module;
    bool fresh;  // global setup must never run in it, so SmartRender keeps its diagnostic fill
};

// Loaded once for the whole run; the fresh copies are private files in which global setup never
// runs.
const std::vector<LoadedModule>& modules() {
    static const std::vector<LoadedModule> loaded = [] {
        std::vector<LoadedModule> list;
        for (const char* path : {ZQF_CLAMP_MODULE, ZQF_SOFT_CLIP_MODULE}) {
            list.push_back({std::make_unique<Module>(path), false});
            list.push_back({std::make_unique<Module>(path, true), true});
        }
        return list;
    }();
    return loaded;
}

void step(Host& host, FuzzInput& in, bool fresh) {
    switch (in.below(9)) {
    case 0:
        zqf::fuzz::sendSelector(host, in, fresh);
        break;
    case 1:
        zqf::fuzz::setParameter(host, in);
        break;
    case 2:
        zqf::fuzz::setFaults(host, in);
        break;
    case 3:
        zqf::fuzz::askDependencies(host, in);
        break;
    case 4:
        zqf::fuzz::preRender(host, in);
        break;
    case 5:
        if (!fresh) host.globalSetup();
        host.paramsSetup();
        break;
    default:
        zqf::fuzz::render(host, in);
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const LoadedModule& loaded = modules()[in.below(static_cast<unsigned>(modules().size()))];
    Host host(*loaded.module);
    for (int i = 0; i < kMaxSteps && !in.empty(); ++i) {
        step(host, in, loaded.fresh);
        zqf::fuzz::checkSuitesReleased(host);
    }
    return 0;
}
