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
    int tile = 0;  // tile width and height; 0 for scanlines
};

// Writes the samples in `image.type` as stored, alpha unassociated. Throws on failure.
void writeTestImage(const std::string& path, const TestImage& image);
TestImage readTestImage(const std::string& path);

// The raw bits of every sample of a float image, for bit-for-bit comparisons.
std::vector<unsigned> floatBits(const std::string& path);

}  // namespace tooltest
}  // namespace zqf
