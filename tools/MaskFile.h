// --mask FILE: the one channel of an image file that masks the effect, its alpha or, in a file of
// one channel, that channel. The file may have any size and data type; it is placed by its pixel
// coordinates over the input's (a plain file's top-left pixel over the input's top-left), and
// the mask is 0 wherever it has no pixel.
#pragma once

#include "ChannelMapping.h"

#include <string>
#include <vector>

namespace zqf {
namespace tool {

struct MaskPlane {
    int x = 0;  // the file's data window: its top-left pixel in the file's pixel coordinates
    int y = 0;
    int width = 0;
    int height = 0;
    SampleKind kind = SampleKind::kFloat;
    std::vector<float> samples;  // row by row, top row first, in the file's own terms (SampleKind)
};

// Throws Failure for a file that cannot be read (InputFile's reasons), Refusal for one of several
// channels none of which is alpha.
MaskPlane readMaskFile(const std::string& path);

}  // namespace tool
}  // namespace zqf
