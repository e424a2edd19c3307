#include "ChannelMapping.h"

#include "PixelConversion.h"

#include <algorithm>
#include <cstdint>

namespace zqf {
namespace tool {

namespace {

const float kFull8 = 255.0f;
const float kFull16 = 65535.0f;

// The file sample as a fraction of its type's full scale; float samples are fractions already.
float fractionFromSample(SampleKind kind, float sample) {
    switch (kind) {
    case SampleKind::kUint8:
        return sample / kFull8;
    case SampleKind::kUint16:
        return sample / kFull16;
    case SampleKind::kFloat:
        break;
    }
    return sample;
}

// Rounded half up and limited to 0..full, NaN to 0: the same rule the world uses, at the file's
// own full scale.
float quantize(float fraction, float full) {
    const float v = fraction * full + 0.5f;
    if (!(v > 0.0f)) return 0.0f;
    if (v >= full) return full;
    return static_cast<float>(static_cast<std::uint32_t>(v));
}

float sampleFromFraction(SampleKind kind, float fraction) {
    switch (kind) {
    case SampleKind::kUint8:
        return quantize(fraction, kFull8);
    case SampleKind::kUint16:
        return quantize(fraction, kFull16);
    case SampleKind::kFloat:
        break;
    }
    return fraction;
}

}  // namespace

A_u_char world8FromSample(SampleKind kind, float sample) {
    if (kind == SampleKind::kUint8) return static_cast<A_u_char>(sample);
    return channel8FromWorking(fractionFromSample(kind, sample));
}

// 65535 file levels onto 32769 world levels: (f * 32768 + 32767) div 65535 is the inverse of the
// way back below on every world value.
A_u_short world16FromSample(SampleKind kind, float sample) {
    if (kind == SampleKind::kUint16) {
        const std::uint32_t f = static_cast<std::uint32_t>(sample);
        return static_cast<A_u_short>((f * 32768u + 32767u) / 65535u);
    }
    return channel16FromWorking(fractionFromSample(kind, sample));
}

float world32FromSample(SampleKind kind, float sample) { return fractionFromSample(kind, sample); }

float sampleFromWorld8(SampleKind kind, A_u_char channel) {
    if (kind == SampleKind::kUint8) return channel;
    return sampleFromFraction(kind, workingFromChannel8(channel));
}

float sampleFromWorld16(SampleKind kind, A_u_short channel) {
    if (kind == SampleKind::kUint16) {
        // A world holds at most 32768; anything above reads as full scale, as the kernels do.
        const std::uint32_t w = std::min<std::uint32_t>(channel, PF_MAX_CHAN16);
        return static_cast<float>((w * 65535u + 16384u) / 32768u);
    }
    return sampleFromFraction(kind, workingFromChannel16(channel));
}

float sampleFromWorld32(SampleKind kind, float channel) {
    return sampleFromFraction(kind, channel);
}

std::uint16_t fullRange16FromSample(SampleKind kind, float sample) {
    if (kind == SampleKind::kUint16) return static_cast<std::uint16_t>(sample);
    return fullRange16FromWorking(fractionFromSample(kind, sample));
}

float sampleFromFullRange16(SampleKind kind, std::uint16_t channel) {
    if (kind == SampleKind::kUint16) return channel;
    return sampleFromFraction(kind, workingFromFullRange16(channel));
}

}  // namespace tool
}  // namespace zqf
