#include "WorldImage.h"

#include "ToolError.h"

#include <algorithm>
#include <set>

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

bool outsideUnit(float sample) { return sample < 0.0f || sample > 1.0f; }

template <class Pixel>
std::size_t fillPixels(const std::vector<float>& band, int channels, SampleKind kind,
                       const ChannelRoles& roles, int yBegin, int yEnd, host::World& world) {
    using Map = DepthMapping<Pixel>;
    // Integer worlds hold 0 to 1 alone; a float file's samples beyond are clipped on the way in.
    const bool clips = kind == SampleKind::kFloat && world.bitDepth() != 32;
    std::size_t clipped = 0;
    const auto map = [&](const float* s, int role) {
        if (clips && outsideUnit(s[role])) ++clipped;
        return Map::toWorld(kind, s[role]);
    };
    for (int y = yBegin; y < yEnd; ++y) {
        for (int x = 0; x < world.width(); ++x) {
            const float* s = &band[(std::size_t(y - yBegin) * world.width() + x) * channels];
            Pixel& p = world.at<Pixel>(x, y);
            p.red = roles.red < 0 ? 0 : map(s, roles.red);
            p.green = roles.green < 0 ? 0 : map(s, roles.green);
            p.blue = roles.blue < 0 ? 0 : map(s, roles.blue);
            p.alpha = roles.alpha < 0 ? Map::full() : map(s, roles.alpha);
        }
    }
    return clipped;
}

template <class Pixel>
void storePixels(const host::World& world, const ChannelRoles& roles, SampleKind kind,
                 const std::vector<int>& sources, const std::vector<float>& input,
                 int inputChannels, int yBegin, int yEnd, std::vector<float>& band) {
    using Map = DepthMapping<Pixel>;
    const std::size_t channels = sources.size();
    band.resize(std::size_t(yEnd - yBegin) * world.width() * channels);
    for (int y = yBegin; y < yEnd; ++y) {
        for (int x = 0; x < world.width(); ++x) {
            const std::size_t pixel = std::size_t(y - yBegin) * world.width() + x;
            float* s = &band[pixel * channels];
            const Pixel& p = world.at<Pixel>(x, y);
            for (std::size_t c = 0; c < channels; ++c) {
                const int source = sources[c];
                // Grey files name one channel in all three roles; red is asked first so it wins.
                if (source == roles.red)
                    s[c] = Map::toFile(kind, p.red);
                else if (source == roles.green)
                    s[c] = Map::toFile(kind, p.green);
                else if (source == roles.blue)
                    s[c] = Map::toFile(kind, p.blue);
                else if (source == roles.alpha)
                    s[c] = Map::toFile(kind, p.alpha);
                else
                    s[c] = input[pixel * inputChannels + source];
            }
        }
    }
}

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
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos) layers.insert(name.substr(0, dot));
    }
    std::string text;
    for (const std::string& layer : layers) text += (text.empty() ? "" : ", ") + layer;
    return text.empty() ? "none" : text;
}

// The first three channels other than alpha, or the first alone when there are fewer.
ChannelRoles rolesByPosition(const OIIO::ImageSpec& spec) {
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

ChannelRoles channelRolesOf(const OIIO::ImageSpec& spec, const std::string& layer,
                            const std::string& path) {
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

std::size_t fillWorldRows(const std::vector<float>& band, int channels, SampleKind kind,
                          const ChannelRoles& roles, int yBegin, int yEnd, host::World& world) {
    switch (world.bitDepth()) {
    case 8:
        return fillPixels<PF_Pixel>(band, channels, kind, roles, yBegin, yEnd, world);
    case 16:
        return fillPixels<PF_Pixel16>(band, channels, kind, roles, yBegin, yEnd, world);
    default:
        return fillPixels<PF_PixelFloat>(band, channels, kind, roles, yBegin, yEnd, world);
    }
}

void storeWorldRows(const host::World& world, const ChannelRoles& roles, SampleKind kind,
                    const std::vector<int>& sourceChannels, const std::vector<float>& input,
                    int inputChannels, int yBegin, int yEnd, std::vector<float>& band) {
    switch (world.bitDepth()) {
    case 8:
        storePixels<PF_Pixel>(world, roles, kind, sourceChannels, input, inputChannels, yBegin,
                              yEnd, band);
        break;
    case 16:
        storePixels<PF_Pixel16>(world, roles, kind, sourceChannels, input, inputChannels, yBegin,
                                yEnd, band);
        break;
    default:
        storePixels<PF_PixelFloat>(world, roles, kind, sourceChannels, input, inputChannels, yBegin,
                                   yEnd, band);
        break;
    }
}

bool passesChannelsThrough(const ChannelRoles& roles, const std::vector<int>& sourceChannels) {
    return std::any_of(sourceChannels.begin(), sourceChannels.end(), [&](int c) {
        return c != roles.red && c != roles.green && c != roles.blue && c != roles.alpha;
    });
}

}  // namespace tool
}  // namespace zqf
