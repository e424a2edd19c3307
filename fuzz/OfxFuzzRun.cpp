/*
 * Keeps track of which instance, image and load state a step is dealing with, and supplies the
 * numbers and context names the steps draw. Each draw spends one byte on the kind of value and
 * reads more only if that kind needs it. settlePlugins runs before the first input and after each
 * one, once the run's own host and binary are gone, while checkHostLog closes every step.
 */
#include "OfxFuzzRun.h"

#include <climits>
#include <cstdio>
#include <limits>

namespace zqf {
namespace fuzz {

// host is declared before binary, so it is already built when binary receives it. Swapping the two
// members would break that.
OfxFuzzRun::OfxFuzzRun() : binary(host, ZQF_OFX_BUNDLE) {}

ofxhost::Plugin& OfxFuzzRun::plugin(FuzzInput& in) {
    return binary.plugin(static_cast<int>(in.below(static_cast<unsigned>(binary.pluginCount()))));
}

ofxhost::Instance* OfxFuzzRun::instance(FuzzInput& in) {
    return slots[in.below(kSlots)].instance.get();
}

const ofxhost::HostImage* OfxFuzzRun::sourceOf(const ofxhost::Instance& instance) const {
    // The instance is matched by address. Null stands both for an instance in no slot and for one
    // without a Source.
    for (const OfxSlot& slot : slots) {
        if (slot.instance.get() == &instance) return slot.source.get();
    }
    return nullptr;
}

bool OfxFuzzRun::ready(const ofxhost::Instance& instance) const {
    // loaded() alone is not enough: if one plug-in loads well and the other's later load fails for
    // want of a suite, the first still counts as loaded, yet its actions may fail.
    return instance.created() && instance.plugin().loaded() && lastLoadOk;
}

void settlePlugins() {
    // A host of its own, so no fault set during an input reaches this load.
    ofxhost::TestHost host;
    ofxhost::Binary binary(host, ZQF_OFX_BUNDLE);
    ofxhost::Plugin& plugin = binary.plugin(0);
    fuzzCheck(plugin.load() == kOfxStatOK, "a load with every suite failed");
    fuzzCheck(plugin.unload() == kOfxStatOK, "an unload failed");
    checkHostLog(host);
}

void checkHostLog(ofxhost::TestHost& host) {
    const ofxhost::Log log = host.log();
    // All violations are printed first, because fuzzCheck aborts with only a general message.
    for (const std::string& violation : log.violations) {
        std::fprintf(stderr, "violation: %s\n", violation.c_str());
    }
    fuzzCheck(log.violations.empty(), "the test host logged a violation");
    host.clearLog();
}

int intFrom(FuzzInput& in, unsigned odds, int low, int high) {
    // odds must exceed 3 for the range to be reached, and the range may span at most 256 values,
    // as below reads one byte. With odds 16 and -12 to 12, bytes 5 and 30 give -12 + 30 % 25 = -7.
    switch (in.below(odds)) {
    case 0:
        return INT_MIN;
    case 1:
        return INT_MAX;
    case 2:
        return static_cast<int>(in.u32());
    default:
        return low + static_cast<int>(in.below(static_cast<unsigned>(high - low + 1)));
    }
}

int coordinateFrom(FuzzInput& in) { return intFrom(in, 16, -12, 12); }

double doubleFrom(FuzzInput& in) {
    const double values[] = {0.0,
                             -0.0,
                             0.5,
                             1.0,
                             -1.0,
                             2.0,
                             3.0,
                             4.0,
                             1e30,
                             -1e30,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    const unsigned count = sizeof values / sizeof values[0];
    const unsigned pick = in.below(count + 2);
    if (pick < count) return values[pick];
    // Picks 0 to 15 index the table, 16 takes raw bits, and 17 gives a multiple of 1/64 from -512
    // to just under 512: 32800 becomes 32 / 64 = 0.5.
    return pick == count ? in.f64() : static_cast<double>(static_cast<int>(in.u16()) - 32768) / 64;
}

std::string contextFrom(FuzzInput& in) {
    // Half of the picks, 4 to 7, give the filter context, so most of the work happens where the
    // plug-ins can be used.
    switch (in.below(8)) {
    case 0:
        return kOfxImageEffectContextGeneral;
    case 1:
        return kOfxImageEffectContextTransition;
    case 2:
        return "";
    case 3:
        return "OfxImageEffectContextFilter\x01garbage";
    default:
        return kOfxImageEffectContextFilter;
    }
}

}  // namespace fuzz
}  // namespace zqf
