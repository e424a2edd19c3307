// An image file's pixels in the host's world and back, a band of rows at a time, as FrameRows.h
// maps them; and which of the file's channels play which part. The file's R, G and B (or a
// layer's, LAYER.R, LAYER.G, LAYER.B) are the world's red, green and blue, and its A the world's
// alpha; a file without alpha enters with full alpha and gets none back.
#pragma once

#include "FrameRows.h"
#include "World.h"

#include <OpenImageIO/imageio.h>

#include <string>
#include <vector>

namespace zqf {
namespace tool {

// The world as a frame (FrameRows.h): its rows top row first, the host's alpha-first pixels.
ImageView frameOf(const host::World& world);

// `layer` is --layer's name, "" for the plain channels. Refuses, naming `path`, a layer the file
// lacks, a file of layers alone when no layer is chosen, and luminance/chroma files, whose
// channels are no colours the effects know.
ChannelRoles channelRolesOf(const OIIO::ImageSpec& spec, const std::string& layer,
                            const std::string& path);

// The depth a file gets when none is asked for: 8 and 16 for those integers, else 32 (float).
int defaultDepthOf(SampleKind kind);

// Rows yBegin to yEnd of the world from a band of every channel of the file. Returns how many
// samples the world clipped: float samples outside 0 to 1 in an 8-bit or 16-bit world.
std::size_t fillWorldRows(const std::vector<float>& band, int channels, SampleKind kind,
                          const ChannelRoles& roles, int yBegin, int yEnd, host::World& world);

// Rows yBegin to yEnd of the world into a band of the written channels: a channel whose source
// plays a role gets the world's value, any other the input band's own sample (`input` holds
// every input channel, `inputChannels` of them; it may be empty when nothing passes through).
void storeWorldRows(const host::World& world, const ChannelRoles& roles, SampleKind kind,
                    const std::vector<int>& sourceChannels, const std::vector<float>& input,
                    int inputChannels, int yBegin, int yEnd, std::vector<float>& band);

// Whether any written channel is none of the roles, so the input must be read again.
bool passesChannelsThrough(const ChannelRoles& roles, const std::vector<int>& sourceChannels);

}  // namespace tool
}  // namespace zqf
