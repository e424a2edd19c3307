/*
 * Copies one channel of an image file into a MaskPlane, holding a single band of interleaved
 * pixels at a time. Position, size and sample kind come along, and the samples are stored as
 * readRows delivers them.
 */
#include "MaskFile.h"

#include "ImageFile.h"
#include "ToolError.h"

#include <algorithm>

namespace zqf {
namespace tool {

MaskPlane readMaskFile(const std::string& path) {
    InputFile in(path);
    const OIIO::ImageSpec& spec = in.spec();
    // A valid alpha index comes first, then a lone channel; -1 means neither. RGBA with alpha at 3
    // gives 3, a gray file 0, plain RGB is refused.
    const int channel = spec.alpha_channel >= 0 && spec.alpha_channel < spec.nchannels
                            ? spec.alpha_channel
                        : spec.nchannels == 1 ? 0
                                              : -1;
    if (channel < 0)
        throw Refusal("the mask " + path + " has " + std::to_string(spec.nchannels) +
                      " channels and no alpha; a mask is a file's alpha or its only channel");
    MaskPlane mask;
    mask.x = spec.x;
    mask.y = spec.y;
    mask.width = spec.width;
    mask.height = spec.height;
    mask.kind = in.kind();
    mask.samples.reserve(std::size_t(spec.width) * spec.height);
    std::vector<float> band;
    for (int y = 0; y < spec.height; y += in.bandRows()) {
        const int end = std::min(spec.height, y + in.bandRows());
        in.readRows(y, end, band);
        // With four channels and alpha at 3 this takes elements 3, 7, 11 and so on.
        for (std::size_t i = static_cast<std::size_t>(channel); i < band.size();
             i += static_cast<std::size_t>(spec.nchannels))
            mask.samples.push_back(band[i]);
    }
    return mask;
}

}  // namespace tool
}  // namespace zqf
