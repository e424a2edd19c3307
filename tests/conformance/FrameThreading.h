// Frames rendered as applications render them when a plug-in declares itself fully thread safe:
// each frame on a fresh instance, on a thread of its own, after load, describe and
// describeInContext once more with no unload between, several frames of both plug-ins of the
// binary at once. Every frame is held to a render of the same frame made before, one frame at a
// time, through the same host.
#pragma once

#include "OfxSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace zqf {
namespace test {

// The frames of a run go round these: each effect at several settings, over sources of every
// depth a host hands over (RGBA, rows top-down as hosts lay them out, straight alpha and
// premultiplied), half of them through a mask, some at a mix below 1.
struct FrameCase {
    const Edition* edition;
    std::vector<Setting> settings;
    const ofxhost::HostImage* source;
    const ofxhost::HostImage* mask;  // connected to the Mask clip; null: none
};

// Sources and frame cases for one host, with the reference output of every case.
class FrameSet {
public:
    FrameSet();
    FrameSet(const FrameSet&) = delete;
    FrameSet& operator=(const FrameSet&) = delete;

    std::size_t size() const { return cases_.size(); }
    const FrameCase& frameCase(std::size_t i) const { return cases_[i]; }

    // Renders every case once, one after another, as the references; false (with the reason) when
    // one of them fails.
    bool renderReferences(ofxhost::Binary& binary, std::string* failure);
    const ofxhost::HostImage& reference(std::size_t i) const { return *references_[i]; }

private:
    std::vector<std::unique_ptr<ofxhost::HostImage>> sources_;
    std::unique_ptr<ofxhost::HostImage> mask_;
    std::vector<FrameCase> cases_;
    std::vector<std::unique_ptr<ofxhost::HostImage>> references_;
};

// What a host does at start: load, describe and describeInContext (filter) for each plug-in of the
// binary, keeping the descriptors its instances are made from. "" when all succeeded.
std::string describePlugins(ofxhost::Binary& binary);

// An output image for the sources' bounds and depth.
std::unique_ptr<ofxhost::HostImage> outputFor(const ofxhost::HostImage& source);

// One frame as such an application renders it: load, describe and describeInContext again,
// a new instance with the case's settings, its clip preferences, begin, render and end of a
// one-frame sequence, the instance destroyed. "" when every action succeeded, else what failed.
std::string renderOnFreshInstance(ofxhost::Binary& binary, const FrameCase& frame,
                                  ofxhost::HostImage& output);

// Whether the pixels of the two images are the same bytes; "" when they are, else where not.
std::string pixelDifference(const ofxhost::HostImage& actual, const ofxhost::HostImage& expected);

// frames frames, frame k of case k % cases, on threads threads taking the next frame as they
// finish one; each frame's output compared with its reference. The failures, at most a few.
std::vector<std::string> renderFrameThreaded(ofxhost::Binary& binary, const FrameSet& set,
                                             std::size_t frames, unsigned threads);

}  // namespace test
}  // namespace zqf
