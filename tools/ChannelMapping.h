// How a sample of an image file becomes a channel of the host's world and back. Integer files
// whose depth matches the world's are mapped in integers so that every world value survives the
// trip to the file and back; float files meet a float world bit for bit; every other pairing goes
// through the fraction of full scale and the world's own rounding rule.
#pragma once

#include "HostApi.h"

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

}  // namespace tool
}  // namespace zqf
