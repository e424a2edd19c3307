// The images of the OpenFX fuzzer: specs of any bounds, depth, components and row layout the
// test host can hold, filled from the input, and what a render may and may not do to them.
#pragma once

#include "FuzzInput.h"
#include "OfxTestHost.h"

#include <cstdint>
#include <vector>

namespace zqf {
namespace fuzz {

// Small bounds anywhere near the origin, empty ones included; any depth and components the test
// host holds; rows either way up with 0 to 7 spare bytes after them.
ofxhost::ImageSpec imageSpecFrom(FuzzInput& in);
// A mask's image: as imageSpecFrom, single-channel half the time, at its own render scale now and
// then.
ofxhost::ImageSpec maskSpecFrom(FuzzInput& in);
// Whether the plug-ins read a mask of this depth and these components.
bool readableMask(const std::string& depth, const std::string& components);
// The same, or now and then another depth or components.
ofxhost::ImageSpec imageSpecLike(const ofxhost::ImageSpec& like, FuzzInput& in);

// Fills every pixel from a seed: raw bytes, or for float now and then the special values.
void fillImage(ofxhost::HostImage& image, FuzzInput& in);

// Every pixel's bytes, in order.
std::vector<std::uint8_t> pixelBytes(const ofxhost::HostImage& image);
// The bytes of the pixels of window (inside the image's bounds), in order.
std::vector<std::uint8_t> windowBytes(const ofxhost::HostImage& image, const OfxRectI& window);

// Whether the plug-ins take images of this depth and these components.
bool declaredFormat(const std::string& depth, const std::string& components);

}  // namespace fuzz
}  // namespace zqf
