// How a sample of an image file becomes a channel of the host's world (or of an OFX image) and
// back. Integer files whose depth matches the image's are mapped in integers so that every image
// value survives the trip to the file and back; float files meet a float image bit for bit; every
// other pairing goes through the fraction of full scale and the image's own rounding rule.
#pragma once

#include "HostApi.h"

#include <cstdint>

namespace zqf {
namespace tool {

// What a file's samples are, as far as the mapping cares. Samples of every kind are held in
// floats: 8-bit and 16-bit integers are exact there, as raw integer values, not fractions.
enum class SampleKind { kUint8, kUint16, kFloat };

A_u_char world8FromSample(SampleKind kind, float sample);
A_u_short world16FromSample(SampleKind kind, float sample);
float world32FromSample(SampleKind kind, float sample);

float sampleFromWorld8(SampleKind kind, A_u_char channel);
float sampleFromWorld16(SampleKind kind, A_u_short channel);
float sampleFromWorld32(SampleKind kind, float channel);

// An OFX 16-bit channel, white at 65535: a 16-bit file's samples are its channels as they are.
std::uint16_t fullRange16FromSample(SampleKind kind, float sample);
float sampleFromFullRange16(SampleKind kind, std::uint16_t channel);

}  // namespace tool
}  // namespace zqf
