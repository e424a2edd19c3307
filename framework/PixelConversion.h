// The working-float rule both kernels share: channels enter single precision by multiplication
// with the reciprocal of full scale and leave rounded half up and limited to the channel's range.
// Every step is rounded to single precision on its own (the build forbids contraction).
#pragma once

#include "HostApi.h"

#include <cstddef>

namespace zqf {

// 1/255 and 2^-15 rounded to single precision.
const float kChannel8ToWorking = 0.003921569f;
const float kChannel16ToWorking = 0.000030517578125f;

inline float workingFromChannel8(A_u_char c) { return static_cast<float>(c) * kChannel8ToWorking; }

inline float workingFromChannel16(A_u_short c) {
    return static_cast<float>(c) * kChannel16ToWorking;
}

// v = x * 255 + 0.5: 0 when v <= 0 or NaN, 255 when v >= 255, else v with its fraction cut off.
inline A_u_char channel8FromWorking(float x) {
    const float v = x * 255.0f + 0.5f;
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return PF_MAX_CHAN8;
    return static_cast<A_u_char>(v);
}

// v = x * 32768 + 0.5: 0 when v <= 0 or NaN, 32768 when v >= 32768, else v with its fraction cut.
inline A_u_short channel16FromWorking(float x) {
    const float v = x * 32768.0f + 0.5f;
    if (!(v > 0.0f)) return 0;
    if (v >= 32768.0f) return PF_MAX_CHAN16;
    return static_cast<A_u_short>(v);
}

// One pixel's channels as working floats, in the worlds' channel order.
struct WorkingPixel {
    float alpha;
    float red;
    float green;
    float blue;
};

inline WorkingPixel toWorking(const PF_Pixel8& p) {
    const WorkingPixel w = {workingFromChannel8(p.alpha), workingFromChannel8(p.red),
                            workingFromChannel8(p.green), workingFromChannel8(p.blue)};
    return w;
}

inline WorkingPixel toWorking(const PF_Pixel16& p) {
    const WorkingPixel w = {workingFromChannel16(p.alpha), workingFromChannel16(p.red),
                            workingFromChannel16(p.green), workingFromChannel16(p.blue)};
    return w;
}

inline WorkingPixel toWorking(const PF_PixelFloat& p) {
    const WorkingPixel w = {p.alpha, p.red, p.green, p.blue};
    return w;
}

inline void fromWorking(const WorkingPixel& w, PF_Pixel8& p) {
    p.alpha = channel8FromWorking(w.alpha);
    p.red = channel8FromWorking(w.red);
    p.green = channel8FromWorking(w.green);
    p.blue = channel8FromWorking(w.blue);
}

inline void fromWorking(const WorkingPixel& w, PF_Pixel16& p) {
    p.alpha = channel16FromWorking(w.alpha);
    p.red = channel16FromWorking(w.red);
    p.green = channel16FromWorking(w.green);
    p.blue = channel16FromWorking(w.blue);
}

inline void fromWorking(const WorkingPixel& w, PF_PixelFloat& p) {
    p.alpha = w.alpha;
    p.red = w.red;
    p.green = w.green;
    p.blue = w.blue;
}

// A world's pixel at column x of row y. Offsets are formed in pointer-sized arithmetic so frames
// over 2^31 - 1 bytes and negative rowbytes are addressed correctly.
template <class Pixel>
inline Pixel* pixelAt(const PF_LayerDef* world, A_long x, A_long y) {
    char* row = reinterpret_cast<char*>(world->data) +
                static_cast<std::ptrdiff_t>(y) * static_cast<std::ptrdiff_t>(world->rowbytes);
    return reinterpret_cast<Pixel*>(row) + x;
}

}  // namespace zqf
