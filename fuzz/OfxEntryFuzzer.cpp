// libFuzzer target over the OpenFX entry of ZQF.ofx, both plug-ins of the bundle: each input is a
// sequence of actions, parameter values, host faults and renders, all sent through the OFX test
// host's binary loading and suites, as a host sends them.
#include "OfxFuzzSteps.h"

#include <cstddef>
#include <cstdint>

namespace {

using zqf::fuzz::FuzzInput;
using zqf::fuzz::OfxFuzzRun;
namespace ofxhost = zqf::ofxhost;

constexpr int kMaxSteps = 32;

void step(OfxFuzzRun& run, FuzzInput& in) {
    switch (in.below(12)) {
    case 0:
    case 1:
        zqf::fuzz::pluginAction(run, in);
        break;
    case 2:
        zqf::fuzz::newInstance(run, in);
        break;
    case 3:
        zqf::fuzz::instanceLifecycle(run, in);
        break;
    case 4:
        zqf::fuzz::setParameter(run, in);
        break;
    case 5:
        zqf::fuzz::instanceQuery(run, in);
        break;
    case 6:
        zqf::fuzz::setFaults(run, in);
        break;
    default:
        zqf::fuzz::render(run, in);
        break;
    }
}

// Most inputs start where a host has both plug-ins loaded and described in the filter context,
// so that the steps after reach instances and renders; the others start from nothing.
void prepare(OfxFuzzRun& run, FuzzInput& in) {
    if (in.below(4) == 0) return;
    for (int i = 0; i < run.binary.pluginCount(); ++i) {
        ofxhost::Plugin& plugin = run.binary.plugin(i);
        run.lastLoadOk = plugin.load() == kOfxStatOK;
        zqf::fuzz::fuzzCheck(
            run.lastLoadOk && plugin.describe() == kOfxStatOK &&
                plugin.describeInContext(kOfxImageEffectContextFilter) == kOfxStatOK,
            "a plug-in was not loaded and described as a host does it");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zqf::fuzz::settlePlugins();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    {
        OfxFuzzRun run;
        prepare(run, in);
        zqf::fuzz::checkHostLog(run.host);
        for (int i = 0; i < kMaxSteps && !in.empty(); ++i) {
            step(run, in);
            zqf::fuzz::checkHostLog(run.host);
        }
        for (zqf::fuzz::OfxSlot& slot : run.slots) slot.instance.reset();
        zqf::fuzz::checkHostLog(run.host);
    }
    zqf::fuzz::settlePlugins();
    return 0;
}
