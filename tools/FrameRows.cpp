/*
 * Moves pixels between bands of file samples, held as floats, and rows of a frame in its own
 * channel order and depth. Filling and storing mirror each other: each picks a Map type from the
 * frame's depth and full scale, looks up the channel positions and converts sample by sample. A
 * band starts at row yBegin, so band rows count from 0 while frame rows keep their own y. Storing
 * also needs the input band of the same rows, for channels the frame does not carry.
 */
#include "FrameRows.h"

#include <cstdint>

namespace zqf {
namespace tool {

namespace {

// The mapping of ChannelMapping for each kind of channel: its sample type, the way in, the way
// out and white.
struct Map8 {
    using Sample = std::uint8_t;
    static Sample toFrame(SampleKind k, float s) { return world8FromSample(k, s); }
    static float toFile(SampleKind k, Sample c) { return sampleFromWorld8(k, c); }
    // Opaque alpha, written when the file has no alpha channel.
    static Sample full() { return 255; }
};

// The host application's 16-bit channels, white at 32768.
struct MapWorld16 {
    using Sample = std::uint16_t;
    static Sample toFrame(SampleKind k, float s) { return world16FromSample(k, s); }
    static float toFile(SampleKind k, Sample c) { return sampleFromWorld16(k, c); }
    static Sample full() { return PF_MAX_CHAN16; }
};

// OFX's 16-bit channels, white at 65535.
struct MapFullRange16 {
    using Sample = std::uint16_t;
    static Sample toFrame(SampleKind k, float s) { return fullRange16FromSample(k, s); }
    static float toFile(SampleKind k, Sample c) { return sampleFromFullRange16(k, c); }
    static Sample full() { return kFullRange16; }
};

// Float channels, white at 1.0; fillPixels counts no clipping for 32-bit frames.
struct MapFloat {
    using Sample = float;
    static Sample toFrame(SampleKind k, float s) { return world32FromSample(k, s); }
    static float toFile(SampleKind k, Sample c) { return sampleFromWorld32(k, c); }
    static Sample full() { return 1.0f; }
};

// Where red, green, blue and alpha (-1: none) sit among a pixel's samples.
struct Positions {
    int red;
    int green;
    int blue;
    int alpha;
    // The step from one pixel to the next, 3 or 4.
    int samples;
};

Positions positionsOf(ChannelOrder order) {
    switch (order) {
    case ChannelOrder::Argb:
        return {1, 2, 3, 0, 4};
    case ChannelOrder::Rgba:
        return {0, 1, 2, 3, 4};
    case ChannelOrder::Rgb:
        // Leaves the switch for the return below, whose alpha of -1 tells fillPixels to write
        // none.
        break;
    }
    return {0, 1, 2, -1, 3};
}

template <class Sample>
Sample* rowOf(const ImageView& frame, int y) {
    // Here data is the start of row y0 and rowBytes a distance in bytes, hence the char pointer:
    // with y0 10 and rowBytes 400, row 12 starts 800 bytes in.
    return reinterpret_cast<Sample*>(static_cast<char*>(frame.data) +
                                     (static_cast<std::ptrdiff_t>(y) - frame.y0) * frame.rowBytes);
}

// Exactly 0 and 1 are inside, and so is NaN, for which both comparisons are false.
bool outsideUnit(float sample) { return sample < 0.0f || sample > 1.0f; }

template <class Map>
std::size_t fillPixels(const std::vector<float>& band, int channels, SampleKind kind,
                       const ChannelRoles& roles, int yBegin, int yEnd, int width,
                       const ImageView& frame) {
    using Sample = typename Map::Sample;
    const Positions at = positionsOf(frame.format.order);
    // Integer frames hold 0 to 1 alone; a float file's samples beyond are clipped on the way in.
    const bool clips = kind == SampleKind::kFloat && frame.format.bitDepth != 32;
    std::size_t clipped = 0;
    // The role is the file channel to read; a negative one gives 0 and is not counted. The count
    // is of samples mapped: a grey float 1.5 read for red, green and blue of an 8-bit frame adds
    // 3.
    const auto map = [&](const float* s, int role) {
        if (role < 0) return Sample(0);
        if (clips && outsideUnit(s[role])) ++clipped;
        return Map::toFrame(kind, s[role]);
    };
    for (int y = yBegin; y < yEnd; ++y) {
        Sample* p = rowOf<Sample>(frame, y);
        // Widened to std::size_t first, so the product is not computed in int. With yBegin 64,
        // width 100 and 4 channels, row 70 starts at 6 * 100 * 4 = 2400.
        const float* s = &band[std::size_t(y - yBegin) * width * channels];
        for (int x = 0; x < width; ++x, p += at.samples, s += channels) {
            p[at.red] = map(s, roles.red);
            p[at.green] = map(s, roles.green);
            p[at.blue] = map(s, roles.blue);
            // A frame without alpha drops the file's; a file without alpha gives full(), since 0
            // would make the picture transparent.
            if (at.alpha >= 0) p[at.alpha] = roles.alpha < 0 ? Map::full() : map(s, roles.alpha);
        }
    }
    return clipped;
}

template <class Map>
void storePixels(const ImageView& frame, int width, const ChannelRoles& roles, SampleKind kind,
                 const std::vector<int>& sources, const std::vector<float>& input,
                 int inputChannels, int yBegin, int yEnd, std::vector<float>& band) {
    using Sample = typename Map::Sample;
    const Positions at = positionsOf(frame.format.order);
    const std::size_t channels = sources.size();
    // Old contents need no clearing, as the loops below assign every element.
    band.resize(std::size_t(yEnd - yBegin) * width * channels);
    for (int y = yBegin; y < yEnd; ++y) {
        const Sample* p = rowOf<Sample>(frame, y);
        for (int x = 0; x < width; ++x, p += at.samples) {
            const std::size_t pixel = std::size_t(y - yBegin) * width + x;
            float* s = &band[pixel * channels];
            // Channels with no colour or alpha role never went into the frame, so they are copied
            // from input unconverted. With roles 0 to 3 and sources {0, 1, 2, 4}, the fourth
            // output channel is input channel 4.
            for (std::size_t c = 0; c < channels; ++c) {
                const int source = sources[c];
                // Grey files name one channel in all three roles; red is asked first so it wins.
                if (source == roles.red)
                    s[c] = Map::toFile(kind, p[at.red]);
                else if (source == roles.green)
                    s[c] = Map::toFile(kind, p[at.green]);
                else if (source == roles.blue)
                    s[c] = Map::toFile(kind, p[at.blue]);
                else if (source == roles.alpha)
                    s[c] = Map::toFile(kind, p[at.alpha]);
                else
                    s[c] = input[pixel * inputChannels + source];
            }
        }
    }
}

}  // namespace

std::size_t fillFrameRows(const std::vector<float>& band, int channels, SampleKind kind,
                          const ChannelRoles& roles, int yBegin, int yEnd, int width,
                          const ImageView& frame) {
    switch (frame.format.bitDepth) {
    case 8:
        return fillPixels<Map8>(band, channels, kind, roles, yBegin, yEnd, width, frame);
    case 16:
        // Depth 16 alone is ambiguous: white is 65535 on one scale and 32768 on the other, so the
        // wrong map would be off by a factor of about two.
        if (frame.format.fullScale == kFullRange16)
            return fillPixels<MapFullRange16>(band, channels, kind, roles, yBegin, yEnd, width,
                                              frame);
        return fillPixels<MapWorld16>(band, channels, kind, roles, yBegin, yEnd, width, frame);
    default:
        return fillPixels<MapFloat>(band, channels, kind, roles, yBegin, yEnd, width, frame);
    }
}

void storeFrameRows(const ImageView& frame, int width, const ChannelRoles& roles, SampleKind kind,
                    const std::vector<int>& sourceChannels, const std::vector<float>& input,
                    int inputChannels, int yBegin, int yEnd, std::vector<float>& band) {
    // The choice must match fillFrameRows case for case, or samples would come back on another
    // scale than they went in.
    switch (frame.format.bitDepth) {
    case 8:
        storePixels<Map8>(frame, width, roles, kind, sourceChannels, input, inputChannels, yBegin,
                          yEnd, band);
        break;
    case 16:
        if (frame.format.fullScale == kFullRange16) {
            storePixels<MapFullRange16>(frame, width, roles, kind, sourceChannels, input,
                                        inputChannels, yBegin, yEnd, band);
        } else {
            storePixels<MapWorld16>(frame, width, roles, kind, sourceChannels, input, inputChannels,
                                    yBegin, yEnd, band);
        }
        break;
    default:
        storePixels<MapFloat>(frame, width, roles, kind, sourceChannels, input, inputChannels,
                              yBegin, yEnd, band);
        break;
    }
}

}  // namespace tool
}  // namespace zqf
