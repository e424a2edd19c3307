#include "Premultiplication.h"

#include <cfloat>
#include <cmath>

namespace zqf {

namespace {

bool overflows(float quotient, float dividend) {
    return std::fabs(quotient) > FLT_MAX && std::fabs(dividend) <= FLT_MAX;
}

// effect x alpha, the largest float of its sign where that overflows from finite factors.
float premultiplied(float effect, float alpha) {
    const float p = effect * alpha;
    const bool overflow =
        std::fabs(p) > FLT_MAX && std::fabs(effect) <= FLT_MAX && std::fabs(alpha) <= FLT_MAX;
    return overflow ? std::copysign(FLT_MAX, p) : p;
}

// One colour channel of a premultiplied pixel after the effect: stored is the input's value,
// straight what the effect saw and effect what it made of it.
float premultipliedChannel(float stored, float straight, float effect, float alphaOut,
                           bool alphaKept, bool divided) {
    if (!divided || (alphaKept && effect == straight)) return stored;
    return premultiplied(effect, alphaOut);
}

}  // namespace

void unpremultiply(const RgbaPixelFloat* s, RgbaPixelFloat* u, bool* divided, std::ptrdiff_t n) {
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const float a = s[i].alpha;
        const float r = s[i].red / a;
        const float g = s[i].green / a;
        const float b = s[i].blue / a;
        const bool ok = a > 0.0f && a <= FLT_MAX && !overflows(r, s[i].red) &&
                        !overflows(g, s[i].green) && !overflows(b, s[i].blue);
        divided[i] = ok;
        u[i].red = ok ? r : s[i].red;
        u[i].green = ok ? g : s[i].green;
        u[i].blue = ok ? b : s[i].blue;
        u[i].alpha = a;
    }
}

void repremultiply(const RgbaPixelFloat* s, const RgbaPixelFloat* u, const bool* divided,
                   RgbaPixelFloat* e, std::ptrdiff_t n) {
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const bool kept = e[i].alpha == s[i].alpha;
        const float a = e[i].alpha;
        e[i].red = premultipliedChannel(s[i].red, u[i].red, e[i].red, a, kept, divided[i]);
        e[i].green = premultipliedChannel(s[i].green, u[i].green, e[i].green, a, kept, divided[i]);
        e[i].blue = premultipliedChannel(s[i].blue, u[i].blue, e[i].blue, a, kept, divided[i]);
    }
}

}  // namespace zqf
