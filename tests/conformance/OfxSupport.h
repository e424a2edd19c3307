// What the OFX conformance tests share: where the bundle is, parameters found by the names both
// editions show, and the AE module's pixels for the same channels, the reference the OFX
// edition's are held to.
#pragma once

#include "OfxTestHost.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zqf {
namespace test {

// ZQF.ofx.bundle: the one this build made, or the one in ZQF_MODULE_DIR (a bundle built
// elsewhere, ./run conformance DIR).
std::string ofxBundle();

// One effect in both editions.
struct Edition {
    const char* name;        // the label both show
    const char* identifier;  // the OFX plug-in's
    const char* aeModule;    // this build's AE module file
};
extern const Edition kClamp;
extern const Edition kSoftClip;

// A parameter by the name both editions show, its value in the AE convention: a checkbox 0 or 1,
// a popup its 1-based choice, a slider its value.
struct Setting {
    const char* name;
    double value;
};

// The name of the parameter of effect whose label is label; throws OfxHostError when none is.
std::string ofxParamName(const ofxhost::Effect& effect, const std::string& label);
// Sets each on the instance in OFX's convention (a choice counts from 0) as a user does.
void applySettings(ofxhost::Instance& instance, const std::vector<Setting>& settings);

// Channels in the order R, G, B, A.
using Pixel8 = std::array<std::uint8_t, 4>;
using PixelFloat = std::array<float, 4>;

// The AE module's output for these input pixels at these settings, rendered at 8 bits or in
// float through the emulated host, its alpha-first pixels reordered.
std::vector<Pixel8> aeRender(const Edition& edition, const std::vector<Setting>& settings,
                             const std::vector<Pixel8>& input);
std::vector<PixelFloat> aeRender(const Edition& edition, const std::vector<Setting>& settings,
                                 const std::vector<PixelFloat>& input);

}  // namespace test
}  // namespace zqf
