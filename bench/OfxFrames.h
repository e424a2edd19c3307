// The OFX edition in the bench: the bundle the build made, loaded once on the OFX test host, and
// sessions that render a frame through one of its plug-ins as a host application does.
#pragma once

#include "OfxTestHost.h"
#include "World.h"

#include <memory>
#include <string>
#include <vector>

namespace zqf {
namespace bench {

// A parameter by its OFX name and the number it is set to.
struct OfxValue {
    std::string param;
    double value;
};

// What the host hands over besides the Source's pixels: whether their colour is premultiplied
// by alpha (kOfxImagePreMultiplied) or straight (kOfxImageUnPreMultiplied, as editing
// applications give it), and whether the "Mask" clip is connected, to a single-channel (Alpha)
// mask of the frame's size and depth (fillMask), as hosts that draw masks hand them over.
struct OfxInputs {
    bool premultiplied = false;
    bool masked = false;
};

// One instance of a plug-in at its defaults but for the values set, its Source an RGBA copy of
// an alpha-first world at the world's depth (OFX's rows run bottom-up, so row y of the world is the
// image's row height - 1 - y; a 16-bit channel of 0 to 32768 becomes one of 0 to 65535, the same
// fraction of white rounded) and an Output image of the same size and depth, as a host hands them
// over: made once per world (and premultiplication, and the mask once per world) and shared by
// every session of it, the output's memory already touched, like the worlds the module renders.
// The Source image of straight colour the sessions of a world render: the world's pixels as RGBA
// of its depth.
const ofxhost::HostImage& ofxSource(const host::World& frame);

class OfxSession {
public:
    OfxSession(const std::string& identifier, const std::vector<OfxValue>& values,
               const host::World& frame, OfxInputs inputs = {});
    ~OfxSession();
    OfxSession(const OfxSession&) = delete;
    OfxSession& operator=(const OfxSession&) = delete;

    // One render action over the whole frame, which the plug-in spreads over threads itself.
    bool render();

private:
    ofxhost::HostImage& output_;
    std::unique_ptr<ofxhost::Instance> instance_;
    ofxhost::RenderOptions options_;
};

}  // namespace bench
}  // namespace zqf
