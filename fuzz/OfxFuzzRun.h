// What one input of the OpenFX fuzzer drives: a test host with ZQF.ofx.bundle found and loaded in
// it, the instances made so far, the image faults planned, and what the run knows of the binary's
// state, from which the render step tells a render that must succeed from one that must fail.
#pragma once

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "OfxTestHost.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zqf {
namespace fuzz {

// A cropping or row-bytes fault of one clip's image, made concrete for each render from the image
// it is planned for, so that the test host is never told a crop outside the image or row bytes a
// plug-in could take and run outside the image's memory with.
struct ImagePlan {
    bool crop = false;
    int inset[4] = {};  // pixels off the left, bottom, right and top
    bool wrongRowBytes = false;
    std::uint32_t rowBytesPick = 0;
};

struct OfxSlot {
    // The images outlive the instance they are connected to.
    std::unique_ptr<ofxhost::HostImage> source;
    std::unique_ptr<ofxhost::HostImage> mask;
    std::unique_ptr<ofxhost::Instance> instance;
};

constexpr unsigned kSlots = 3;

struct OfxFuzzRun {
    OfxFuzzRun();

    ofxhost::TestHost host;
    ofxhost::Binary binary;
    // Instances go before the binary, whose destructor unloads the plug-ins.
    OfxSlot slots[kSlots];
    // Whether the last load action sent to either plug-in succeeded: they share one binary and
    // one table of the host's suites.
    bool lastLoadOk = false;
    ImagePlan sourcePlan;
    ImagePlan outputPlan;

    ofxhost::Plugin& plugin(FuzzInput& in);
    // The slot's instance, or null.
    ofxhost::Instance* instance(FuzzInput& in);
    // The Source image connected to the instance, or null.
    const ofxhost::HostImage* sourceOf(const ofxhost::Instance& instance) const;
    // Whether every action for the instance must work: it is created, its plug-in loaded, and
    // the last load succeeded.
    bool ready(const ofxhost::Instance& instance) const;
};

// Leaves the binary as every input finds it: loaded once by a host with every suite, and
// unloaded. The plug-ins keep their suite table across loads, and a host gone with the last
// input must not decide what the next one sees.
void settlePlugins();

// Runs a host call that the test host may refuse by throwing OfxHostError (an action for an
// instance not created or destroyed, a context the plug-in was not described in). A refused call
// must not have reached the plug-in.
template <class Call>
void refusable(ofxhost::TestHost& host, Call call) {
    const std::size_t before = host.log().actions.size();
    try {
        call();
    } catch (const ofxhost::OfxHostError&) {
        fuzzCheck(host.log().actions.size() == before,
                  "the test host refused a call after sending the plug-in an action");
    }
}

// After every step: nothing the plug-in must never do (an unknown handle, an image kept, an
// exception out of its entry) is in the host's log, which then starts afresh.
void checkHostLog(ofxhost::TestHost& host);

// Choices read from the input.
// An int: one in `odds` times each INT_MIN, INT_MAX or any bits, else one from low to high.
int intFrom(FuzzInput& in, unsigned odds, int low, int high);
// A coordinate: mostly small, now and then at the ends of int's range.
int coordinateFrom(FuzzInput& in);
// A double: mostly ordinary, now and then NaN, an infinity, a huge or denormal value, or any bits.
double doubleFrom(FuzzInput& in);
// A context name: the two the plug-ins declare, one they do not, or garbage.
std::string contextFrom(FuzzInput& in);

}  // namespace fuzz
}  // namespace zqf
