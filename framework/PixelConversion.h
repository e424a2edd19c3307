// The working-float rule both kernels share: channels enter single precision by multiplication
// with the reciprocal of full scale and leave rounded half up and limited to the channel's range.
// Every step is rounded to single precision on its own (the build forbids contraction).
#pragma once

#include "PixelTypes.h"

#include <cstddef>

namespace zqf {

// 1/255, 2^-15 and 1/65535 rounded to single precision.
const float kChannel8ToWorking = 0.003921569f;
const float kChannel16ToWorking = 0.000030517578125f;
const float kFullRange16ToWorking = 1.0f / 65535.0f;

inline float workingFromChannel8(std::uint8_t c) {
    return static_cast<float>(c) * kChannel8ToWorking;
}

inline float workingFromChannel16(std::uint16_t c) {
    return static_cast<float>(c) * kChannel16ToWorking;
}

// v = x * 255 + 0.5: 0 when v <= 0 or NaN, 255 when v >= 255, else v with its fraction cut off.
inline std::uint8_t channel8FromWorking(float x) {
    const float v = x * 255.0f + 0.5f;
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return kMaxChannel8;
    return static_cast<std::uint8_t>(v);
}

// v = x * 32768 + 0.5: 0 when v <= 0 or NaN, 32768 when v >= 32768, else v with its fraction cut.
inline std::uint16_t channel16FromWorking(float x) {
    const float v = x * 32768.0f + 0.5f;
    if (!(v > 0.0f)) return 0;
    if (v >= 32768.0f) return kMaxChannel16;
    return static_cast<std::uint16_t>(v);
}

// A 16-bit channel whose white is 65535 (the whole range), by the 8-bit rule with 65535 in place
// of 255. The round trip gives back every one of the 65536 values.
inline float workingFromFullRange16(std::uint16_t c) {
    return static_cast<float>(c) * kFullRange16ToWorking;
}

// v = x * 65535 + 0.5: 0 when v <= 0 or NaN, 65535 when v >= 65535, else v with its fraction cut.
inline std::uint16_t fullRange16FromWorking(float x) {
    const float v = x * 65535.0f + 0.5f;
    if (!(v > 0.0f)) return 0;
    if (v >= 65535.0f) return 65535;
    return static_cast<std::uint16_t>(v);
}

// One pixel's channels as working floats, in the worlds' channel order.
struct WorkingPixel {
    float alpha;
    float red;
    float green;
    float blue;
};

inline WorkingPixel toWorking(const ArgbPixel8& p) {
    const WorkingPixel w = {workingFromChannel8(p.alpha), workingFromChannel8(p.red),
                            workingFromChannel8(p.green), workingFromChannel8(p.blue)};
    return w;
}

inline WorkingPixel toWorking(const ArgbPixel16& p) {
    const WorkingPixel w = {workingFromChannel16(p.alpha), workingFromChannel16(p.red),
                            workingFromChannel16(p.green), workingFromChannel16(p.blue)};
    return w;
}

inline WorkingPixel toWorking(const RgbaPixel8& p) {
    const WorkingPixel w = {workingFromChannel8(p.alpha), workingFromChannel8(p.red),
                            workingFromChannel8(p.green), workingFromChannel8(p.blue)};
    return w;
}

inline WorkingPixel toWorking(const RgbaPixel16& p) {
    const WorkingPixel w = {workingFromFullRange16(p.alpha), workingFromFullRange16(p.red),
                            workingFromFullRange16(p.green), workingFromFullRange16(p.blue)};
    return w;
}

inline WorkingPixel toWorking(const ArgbPixelFloat& p) {
    const WorkingPixel w = {p.alpha, p.red, p.green, p.blue};
    return w;
}

inline WorkingPixel toWorking(const RgbaPixelFloat& p) {
    const WorkingPixel w = {p.alpha, p.red, p.green, p.blue};
    return w;
}

inline void fromWorking(const WorkingPixel& w, ArgbPixel8& p) {
    p.alpha = channel8FromWorking(w.alpha);
    p.red = channel8FromWorking(w.red);
    p.green = channel8FromWorking(w.green);
    p.blue = channel8FromWorking(w.blue);
}

inline void fromWorking(const WorkingPixel& w, ArgbPixel16& p) {
    p.alpha = channel16FromWorking(w.alpha);
    p.red = channel16FromWorking(w.red);
    p.green = channel16FromWorking(w.green);
    p.blue = channel16FromWorking(w.blue);
}

inline void fromWorking(const WorkingPixel& w, RgbaPixel8& p) {
    p.red = channel8FromWorking(w.red);
    p.green = channel8FromWorking(w.green);
    p.blue = channel8FromWorking(w.blue);
    p.alpha = channel8FromWorking(w.alpha);
}

inline void fromWorking(const WorkingPixel& w, RgbaPixel16& p) {
    p.red = fullRange16FromWorking(w.red);
    p.green = fullRange16FromWorking(w.green);
    p.blue = fullRange16FromWorking(w.blue);
    p.alpha = fullRange16FromWorking(w.alpha);
}

inline void fromWorking(const WorkingPixel& w, ArgbPixelFloat& p) {
    p.alpha = w.alpha;
    p.red = w.red;
    p.green = w.green;
    p.blue = w.blue;
}

inline void fromWorking(const WorkingPixel& w, RgbaPixelFloat& p) {
    p.red = w.red;
    p.green = w.green;
    p.blue = w.blue;
    p.alpha = w.alpha;
}

}  // namespace zqf
