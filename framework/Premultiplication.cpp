/*
 * Takes premultiplied float pixels to straight colour and back, in stretches of at most 256 pixels
 * worked in a local buffer. The way back needs the stored pixels, the straight ones and the
 * divided flags of the way there, besides the effect's result. Those flags are bools for the
 * caller but whole-lane float masks for the vector passes.
 */
#include "Premultiplication.h"

#include "CompositeVectors.h"

#include <algorithm>
#include <cstring>

namespace zqf {

namespace {

// Pixels at a time: the vector passes take whole vectors, so a stretch's last pixels go through
// buffers of whole vectors; what lies beyond them there is never used.
const std::ptrdiff_t kStretch = 256;

struct Stretch {
    RgbaPixelFloat stored[kStretch];
    RgbaPixelFloat straight[kStretch];
    RgbaPixelFloat effect[kStretch];
    float divided[kStretch];
};

std::size_t bytes(std::ptrdiff_t pixels) {
    return static_cast<std::size_t>(pixels) * sizeof(RgbaPixelFloat);
}

// As a float this pattern is a NaN, so it is made by copying bits.
const float kAllOnes = [] {
    const unsigned bits = 0xFFFFFFFFu;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}();

}  // namespace

void unpremultiply(const RgbaPixelFloat* stored, RgbaPixelFloat* straight, bool* divided,
                   std::ptrdiff_t count) {
    // Zeroed so that the lanes beyond a short first stretch hold defined values; after a full
    // stretch they hold its old pixels.
    Stretch s{};
    for (std::ptrdiff_t at = 0; at < count; at += kStretch) {
        // 600 pixels go as 256, 256 and 88.
        const std::ptrdiff_t n = std::min(kStretch, count - at);
        std::memcpy(s.stored, stored + at, bytes(n));
        unpremultiplyVectors(s.stored, s.straight, s.divided, wholeVectors(n));
        std::memcpy(straight + at, s.straight, bytes(n));
        for (std::ptrdiff_t i = 0; i < n; ++i) {
            // The mask is tested by its bits, not as a number.
            unsigned bits;
            std::memcpy(&bits, &s.divided[i], sizeof bits);
            divided[at + i] = bits != 0;
        }
    }
}

void repremultiply(const RgbaPixelFloat* stored, const RgbaPixelFloat* straight,
                   const bool* divided, RgbaPixelFloat* effect, std::ptrdiff_t count) {
    Stretch s{};
    for (std::ptrdiff_t at = 0; at < count; at += kStretch) {
        const std::ptrdiff_t n = std::min(kStretch, count - at);
        std::memcpy(s.stored, stored + at, bytes(n));
        std::memcpy(s.straight, straight + at, bytes(n));
        std::memcpy(s.effect, effect + at, bytes(n));
        for (std::ptrdiff_t i = 0; i < n; ++i) s.divided[i] = divided[at + i] ? kAllOnes : 0.0f;
        recombineVectors(s.stored, s.straight, s.divided, s.effect, nullptr, s.effect,
                         wholeVectors(n), {true, false, false});
        std::memcpy(effect + at, s.effect, bytes(n));
    }
}

}  // namespace zqf
