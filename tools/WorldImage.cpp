/*
 * Matches an image file's channels to the red, green, blue and alpha of a frame. channelRolesOf
 * goes by name first and falls back on position only when no layer was asked for and no channel
 * name carries a layer prefix. Roles are channel indexes, with -1 for one the file does not fill,
 * and passesChannelsThrough compares the written channels against them. frameOf describes the
 * world's own memory, without copying pixels.
 */
#include "WorldImage.h"

#include "ToolError.h"

#include <algorithm>
#include <set>

namespace zqf {
namespace tool {

namespace {

int channelNamed(const OIIO::ImageSpec& spec, const std::string& name) {
    for (int c = 0; c < spec.nchannels; ++c)
        if (spec.channelnames[c] == name) return c;
    return -1;
}

// The part of a channel's name after its layer's.
std::string baseName(const std::string& name) { return name.substr(name.rfind('.') + 1); }

std::string layersOf(const OIIO::ImageSpec& spec) {
    std::set<std::string> layers;
    for (const std::string& name : spec.channelnames) {
        // The last dot splits the name, so "a.b.R" belongs to layer "a.b". The set then lists each
        // layer once, in sorted order.
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos) layers.insert(name.substr(0, dot));
    }
    std::string text;
    for (const std::string& layer : layers) text += (text.empty() ? "" : ", ") + layer;
    return text.empty() ? "none" : text;
}

// The first three channels other than alpha, or the first alone when there are fewer.
ChannelRoles rolesByPosition(const OIIO::ImageSpec& spec) {
    // With alpha at 1, a two-channel file finds only channel 0 and uses it for red, green and
    // blue, as grey. A file with nothing but alpha leaves the three at -1.
    ChannelRoles roles;
    roles.alpha =
        spec.alpha_channel >= 0 && spec.alpha_channel < spec.nchannels ? spec.alpha_channel : -1;
    int color[3] = {-1, -1, -1};
    int found = 0;
    for (int c = 0; c < spec.nchannels && found < 3; ++c)
        if (c != roles.alpha) color[found++] = c;
    if (found == 3) {
        roles.red = color[0];
        roles.green = color[1];
        roles.blue = color[2];
    } else {
        roles.red = roles.green = roles.blue = color[0];
    }
    return roles;
}

}  // namespace

// A view carries no const; a const world's is only read (storeFrameRows).
ImageView frameOf(const host::World& world) {
    const int depth = world.bitDepth();
    // The value that stands for full intensity at this depth; float worlds use 1.
    const int full = depth == 8 ? PF_MAX_CHAN8 : depth == 16 ? PF_MAX_CHAN16 : 1;
    return {const_cast<std::uint8_t*>(world.pixel(0, 0)),
            static_cast<std::ptrdiff_t>(world.rowBytes()),
            0,
            0,
            {ChannelOrder::Argb, depth, full}};
}

ChannelRoles channelRolesOf(const OIIO::ImageSpec& spec, const std::string& layer,
                            const std::string& path) {
    // This covers the whole file, layers included, and comes before the layer is looked at, so
    // choosing another layer does not avoid the refusal.
    for (const std::string& name : spec.channelnames)
        if (baseName(name) == "RY" || baseName(name) == "BY")
            throw Refusal(path +
                          " is a luminance/chroma file (Y, RY, BY), not RGB; the effects "
                          "would take its chroma for colours. Convert it to RGB first");
    const std::string prefix = layer.empty() ? "" : layer + ".";
    ChannelRoles roles;
    roles.red = channelNamed(spec, prefix + "R");
    roles.green = channelNamed(spec, prefix + "G");
    roles.blue = channelNamed(spec, prefix + "B");
    roles.alpha = channelNamed(spec, prefix + "A");
    const bool named = roles.red >= 0 && roles.green >= 0 && roles.blue >= 0;
    if (!layer.empty() && !named)
        throw Refusal(path + " has no layer \"" + layer + "\" with " + prefix + "R, " + prefix +
                      "G and " + prefix + "B; its layers: " + layersOf(spec));
    if (named) {
        // Only the plain channels may borrow the alpha the file's spec marks. A layer without its
        // own A keeps -1, since that alpha may belong to something else.
        if (roles.alpha < 0 && layer.empty() && spec.alpha_channel >= 0 &&
            spec.alpha_channel < spec.nchannels)
            roles.alpha = spec.alpha_channel;
        return roles;
    }
    if (layersOf(spec) != "none")
        throw Refusal(path + " has no plain R, G and B channels; choose one of its layers (" +
                      layersOf(spec) + ") with --layer NAME");
    return rolesByPosition(spec);
}

int defaultDepthOf(SampleKind kind) {
    switch (kind) {
    case SampleKind::kUint8:
        return 8;
    case SampleKind::kUint16:
        return 16;
    case SampleKind::kFloat:
        break;
    }
    return 32;
}

// With roles 0 to 3, written channels 0 to 4 give true because of channel 4.
bool passesChannelsThrough(const ChannelRoles& roles, const std::vector<int>& sourceChannels) {
    return std::any_of(sourceChannels.begin(), sourceChannels.end(), [&](int c) {
        return c != roles.red && c != roles.green && c != roles.blue && c != roles.alpha;
    });
}

}  // namespace tool
}  // namespace zqf
