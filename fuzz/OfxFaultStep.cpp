#include "OfxFuzzSteps.h"

#include <string>

namespace zqf {
namespace fuzz {
namespace {

const char* suiteFrom(FuzzInput& in) {
    const char* suites[] = {kOfxPropertySuite,    kOfxImageEffectSuite, kOfxParameterSuite,
                            kOfxMultiThreadSuite, kOfxMessageSuite,     kOfxMemorySuite,
                            kOfxProgressSuite,    kOfxTimeLineSuite};
    return suites[in.below(sizeof suites / sizeof suites[0])];
}

// What an image may claim to be: depths and components the plug-ins did not declare, garbage,
// or nothing at all (the render step keeps declared ones to where they cannot be taken).
std::string claimFrom(FuzzInput& in, bool depth) {
    switch (in.below(6)) {
    case 0:
        return "";
    case 1:
        return depth ? kOfxBitDepthHalf : kOfxImageComponentAlpha;
    case 2:
        return depth ? kOfxBitDepthNone : kOfxImageComponentNone;
    case 3:
        return depth ? kOfxBitDepthByte : kOfxImageComponentRGB;
    case 4:
        return depth ? kOfxBitDepthFloat : kOfxImageComponentRGBA;
    default:
        return "\xff garbage";
    }
}

}  // namespace

void setFaults(OfxFuzzRun& run, FuzzInput& in) {
    ofxhost::Faults& faults = run.host.faults;
    const bool source = in.u8() & 1;
    ofxhost::ImageFault& image = source ? faults.source : faults.output;
    ImagePlan& plan = source ? run.sourcePlan : run.outputPlan;
    switch (in.below(10)) {
    case 0:
        faults = ofxhost::Faults();
        run.sourcePlan = ImagePlan();
        run.outputPlan = ImagePlan();
        break;
    case 1: {
        const std::string suite = suiteFrom(in);
        if (!faults.missingSuites.erase(suite)) faults.missingSuites.insert(suite);
        break;
    }
    case 2:
        image.fails = !image.fails;
        break;
    case 3:
        image.depth = claimFrom(in, true);
        break;
    case 4:
        image.components = claimFrom(in, false);
        break;
    case 5:
        plan.crop = !plan.crop;
        for (int& inset : plan.inset) inset = static_cast<int>(in.below(4));
        break;
    case 6:
        plan.wrongRowBytes = !plan.wrongRowBytes;
        plan.rowBytesPick = in.u32();
        break;
    case 7:
        run.host.setCpuCount(in.below(9));
        break;
    case 8: {
        // The Source image says another premultiplication than its clip, or none; the mask is
        // not there.
        const char* claims[] = {"", "-", kOfxImagePreMultiplied, kOfxImageUnPreMultiplied};
        faults.source.premultiplication = claims[in.below(4)];
        faults.mask.fails = in.below(2) == 0;
        break;
    }
    default:
        run.host.setMultiThreadPool(in.below(5));
        break;
    }
}

}  // namespace fuzz
}  // namespace zqf
