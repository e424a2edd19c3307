// A file's bands of samples into the frame an effect renders and back, for either edition: the
// frame is a plain image view whose rows run in the file's order, top row first, whatever their
// order in memory. The file's R, G and B (or a layer's) are the frame's red, green and blue and
// its A the frame's alpha; a frame without alpha takes none, a frame with alpha gets full alpha
// where the file has none; a file with one colour channel is grey in red, green and blue and gets
// red back. Channels beyond these pass through untouched.
#pragma once

#include "ChannelMapping.h"
#include "ImageView.h"

#include <cstddef>
#include <vector>

namespace zqf {
namespace tool {

// Which of the file's channels play the frame's red, green, blue and alpha; -1 for none.
struct ChannelRoles {
    int red = -1;
    int green = -1;
    int blue = -1;
    int alpha = -1;
};

// Rows yBegin to yEnd of the frame, `width` pixels each, from a band of every channel of the file.
// The frame's format is one the kernels take (ImageView.h); a frame without alpha is filled only
// from roles without alpha. Returns how many samples the frame clipped: float samples outside 0
// to 1 in an 8-bit or 16-bit frame.
std::size_t fillFrameRows(const std::vector<float>& band, int channels, SampleKind kind,
                          const ChannelRoles& roles, int yBegin, int yEnd, int width,
                          const ImageView& frame);

// Rows yBegin to yEnd of the frame into a band of the written channels: a channel whose source
// plays a role gets the frame's value, any other the input band's own sample (`input` holds every
// input channel, `inputChannels` of them; it may be empty when nothing passes through).
void storeFrameRows(const ImageView& frame, int width, const ChannelRoles& roles, SampleKind kind,
                    const std::vector<int>& sourceChannels, const std::vector<float>& input,
                    int inputChannels, int yBegin, int yEnd, std::vector<float>& band);

}  // namespace tool
}  // namespace zqf
