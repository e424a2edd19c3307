// An image file's pixels in the host's world and back. The file's R, G, B and A are the world's
// red, green, blue and alpha; a file without alpha enters with full alpha and gets none back; a
// file with one colour channel is grey in red, green and blue and gets red back. Channels beyond
// these pass through untouched.
#pragma once

#include "ImageFile.h"
#include "World.h"

namespace zqf {
namespace tool {

// Which of the file's channels play the world's red, green, blue and alpha; -1 for none.
struct ChannelRoles {
    int red = -1;
    int green = -1;
    int blue = -1;
    int alpha = -1;
};

ChannelRoles channelRolesOf(const OIIO::ImageSpec& spec);

// The world's depth a file gets when none is asked for: 8 and 16 for those integers, else 32.
int defaultDepthOf(SampleKind kind);

// The world must have the image's size.
void fillWorld(const Image& image, host::World& world);
void storeWorld(const host::World& world, Image& image);

}  // namespace tool
}  // namespace zqf
