// Which of an image file's channels play which part in the frame an effect renders (FrameRows.h),
// the depth a file renders at, and the host's world as such a frame. The file's R, G and B (or a
// layer's, LAYER.R, LAYER.G, LAYER.B) are the frame's red, green and blue, and its A the frame's
// alpha.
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

// Whether any written channel is none of the roles, so the input must be read again.
bool passesChannelsThrough(const ChannelRoles& roles, const std::vector<int>& sourceChannels);

}  // namespace tool
}  // namespace zqf
