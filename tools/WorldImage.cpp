#include "WorldImage.h"

namespace zqf {
namespace tool {

namespace {

// The per-depth mapping of ChannelMapping, chosen by the world's pixel type.
template <class Pixel>
struct DepthMapping;

template <>
struct DepthMapping<PF_Pixel> {
    static A_u_char toWorld(SampleKind k, float s) { return world8FromSample(k, s); }
    static float toFile(SampleKind k, A_u_char c) { return sampleFromWorld8(k, c); }
    static A_u_char full() { return PF_MAX_CHAN8; }
};

template <>
struct DepthMapping<PF_Pixel16> {
    static A_u_short toWorld(SampleKind k, float s) { return world16FromSample(k, s); }
    static float toFile(SampleKind k, A_u_short c) { return sampleFromWorld16(k, c); }
    static A_u_short full() { return PF_MAX_CHAN16; }
};

template <>
struct DepthMapping<PF_PixelFloat> {
    static float toWorld(SampleKind k, float s) { return world32FromSample(k, s); }
    static float toFile(SampleKind k, float c) { return sampleFromWorld32(k, c); }
    static float full() { return 1.0f; }
};

template <class Pixel>
void fillPixels(const Image& image, const ChannelRoles& roles, host::World& world) {
    using Map = DepthMapping<Pixel>;
    const int channels = image.spec.nchannels;
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            const float* s = &image.samples[(std::size_t(y) * world.width() + x) * channels];
            Pixel& p = world.at<Pixel>(x, y);
            p.red = roles.red < 0 ? 0 : Map::toWorld(image.kind, s[roles.red]);
            p.green = roles.green < 0 ? 0 : Map::toWorld(image.kind, s[roles.green]);
            p.blue = roles.blue < 0 ? 0 : Map::toWorld(image.kind, s[roles.blue]);
            p.alpha = roles.alpha < 0 ? Map::full() : Map::toWorld(image.kind, s[roles.alpha]);
        }
    }
}

template <class Pixel>
void storePixels(const host::World& world, const ChannelRoles& roles, Image& image) {
    using Map = DepthMapping<Pixel>;
    const int channels = image.spec.nchannels;
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            float* s = &image.samples[(std::size_t(y) * world.width() + x) * channels];
            const Pixel& p = world.at<Pixel>(x, y);
            // Grey files name one channel in all three roles; red is written last so it wins.
            if (roles.blue >= 0) s[roles.blue] = Map::toFile(image.kind, p.blue);
            if (roles.green >= 0) s[roles.green] = Map::toFile(image.kind, p.green);
            if (roles.red >= 0) s[roles.red] = Map::toFile(image.kind, p.red);
            if (roles.alpha >= 0) s[roles.alpha] = Map::toFile(image.kind, p.alpha);
        }
    }
}

}  // namespace

ChannelRoles channelRolesOf(const OIIO::ImageSpec& spec) {
    ChannelRoles roles;
    roles.alpha = spec.alpha_channel >= 0 && spec.alpha_channel < spec.nchannels
                      ? spec.alpha_channel
                      : -1;
    int colour[3] = {-1, -1, -1};
    int found = 0;
    for (int c = 0; c < spec.nchannels && found < 3; ++c)
        if (c != roles.alpha) colour[found++] = c;
    if (found == 3) {
        roles.red = colour[0];
        roles.green = colour[1];
        roles.blue = colour[2];
    } else {
        roles.red = roles.green = roles.blue = colour[0];
    }
    return roles;
}

int defaultDepthOf(SampleKind kind) {
    switch (kind) {
    case SampleKind::Uint8: return 8;
    case SampleKind::Uint16: return 16;
    case SampleKind::Float: break;
    }
    return 32;
}

void fillWorld(const Image& image, host::World& world) {
    const ChannelRoles roles = channelRolesOf(image.spec);
    switch (world.bitDepth()) {
    case 8: fillPixels<PF_Pixel>(image, roles, world); break;
    case 16: fillPixels<PF_Pixel16>(image, roles, world); break;
    default: fillPixels<PF_PixelFloat>(image, roles, world); break;
    }
}

void storeWorld(const host::World& world, Image& image) {
    const ChannelRoles roles = channelRolesOf(image.spec);
    switch (world.bitDepth()) {
    case 8: storePixels<PF_Pixel>(world, roles, image); break;
    case 16: storePixels<PF_Pixel16>(world, roles, image); break;
    default: storePixels<PF_PixelFloat>(world, roles, image); break;
    }
}

}  // namespace tool
}  // namespace zqf
