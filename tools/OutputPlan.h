// What OUTPUT will hold, decided from INPUT and the writer before anything is rendered: its data
// type, its channels, its tiles and its compression, and the one-line warning for each thing the
// format cannot keep.
#pragma once

#include <OpenImageIO/imageio.h>

#include <string>
#include <vector>

namespace zqf {
namespace tool {

struct OutputPlan {
    OIIO::ImageSpec spec;               // as written
    std::vector<int> sourceChannels;    // the input channel each written channel comes from
    std::vector<std::string> warnings;  // what is lost, known before rendering
    // Integer samples on the way out: float samples outside 0 to 1 are clipped there.
    bool clipsToUnit = false;
};

// `compression` is --compression's text, "" to keep the input's where the format is the same.
OutputPlan planOutput(const OIIO::ImageSpec& input, const std::string& inputFormat,
                      OIIO::ImageOutput& writer, const std::string& compression);

}  // namespace tool
}  // namespace zqf
