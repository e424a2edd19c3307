// Image files through OpenImageIO: the first subimage read whole into samples held as floats,
// and written back through a temporary file beside the target, renamed into place only when
// complete.
#pragma once

#include "ChannelMapping.h"

#include <OpenImageIO/imageio.h>

#include <string>
#include <vector>

namespace zqf {
namespace tool {

struct Image {
    OIIO::ImageSpec spec;        // as read: size, channels, data type, metadata
    SampleKind kind = SampleKind::Float;
    std::vector<float> samples;  // interleaved channels, rows from the top
};

SampleKind sampleKindOf(OIIO::TypeDesc format);

// Throws Failure naming the file and the reason.
Image readImage(const std::string& path);

// Writes the image in its own data type and channels where the format of the path's extension
// holds them, otherwise the nearest it holds. Throws Failure naming the file and the reason; the
// target is then untouched and no temporary file is left.
void writeImage(const std::string& path, const Image& image);

}  // namespace tool
}  // namespace zqf
