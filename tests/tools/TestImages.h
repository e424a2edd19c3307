// Small image files for the tests, written and read with OpenImageIO directly, independent of
// the tool's own file code.
#pragma once

#include <OpenImageIO/imageio.h>

#include <string>
#include <vector>

namespace zqf {
namespace tooltest {

// Samples of any type, held as doubles: integers by their raw values, floats exactly.
struct TestImage {
    int width = 0;
    int height = 0;
    int channels = 0;
    OIIO::TypeDesc type;
    std::vector<double> samples;
    int tile = 0;                                // tile width and height; 0 for scanlines
    std::vector<std::string> channelNames = {};  // empty for the format's own (R, G, B, A)
    std::string compression = "";                // empty for the format's default
    // Whether the colour is premultiplied: TIFF records it, OpenEXR always is, PNG never.
    bool premultiplied = false;
};

// Writes the samples in `image.type` as stored, alpha unassociated unless `image.premultiplied`.
// Throws on failure.
void writeTestImage(const std::string& path, const TestImage& image);
TestImage readTestImage(const std::string& path);

// A float RGBA file of a ramp, written row by row so the test never holds the frame: a process
// spawned from this one starts from the memory this one held at its peak.
void writeLargeRamp(const std::string& path, int width, int height);

// An OpenEXR file of several parts, one per image.
void writeMultiPartExr(const std::string& path, const std::vector<TestImage>& parts);

// Whether OpenImageIO, converting nothing, reads the file's alpha as unassociated (straight).
bool readsAsStraight(const std::string& path);

// The file's header as OpenImageIO reads it.
OIIO::ImageSpec readTestSpec(const std::string& path);

// The raw bits of every sample of a float image, for bit-for-bit comparisons.
std::vector<unsigned> floatBits(const std::string& path);

}  // namespace tooltest
}  // namespace zqf
