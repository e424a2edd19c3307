// 8-bit RGBA through the alpha composite, looked up instead of worked, where each stored channel's
// result depends on that channel and one byte of its own pixel alone. The effect must work every
// colour channel apart from the others and alpha on its own (EffectCore::channelsApart); then
//
// - where one weight serves the whole image (a mix, no mask), the division by alpha, the effect,
//   the multiplication and the blend make of a pixel (r, g, b, a) in red what they make of
//   (r, r, r, a), in green of (g, g, g, a), in blue of (b, b, b, a), and in alpha of any of them:
//   the table's rows are picked by alpha;
// - where straight colour is weighed by an 8-bit mask on the render's own grid, a channel's result
//   depends on the channel and the mask's byte at its pixel: the rows are picked by that byte.
//
// The 65536 results of a table are worked once by the composite itself, so that a lookup gives to
// the bit what working the pixel gives, and the table is kept for later renders at the same
// settings.
#pragma once

#include "AlphaComposite.h"
#include "EffectCore.h"
#include "ImageView.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace zqf {

// What picks a pixel's row of the table.
enum class PairRows { None, ByAlpha, ByMask };

struct PairTable {
    // Entry k * 256 + c: the result of the pixel (c, c, c, k) by alpha, of (c, c, c, c) under the
    // mask byte k by mask; its four bytes in memory order as one word.
    std::uint32_t entry[256 * 256];
    // Whether every entry's three colour results are one: the effect treats red, green and blue
    // alike, as both effects do wherever they work the channels apart.
    bool coloursAlike;
    // Where they are alike, the same bytes by row: byte (k * 2 + n) * 256 + c is the colour (n 0)
    // or alpha (n 1) result of entry k * 256 + c, so that a row's 256 results lie together for
    // byte permutes.
    std::uint8_t plane[256 * 2 * 256];
    // Whether every result's alpha is its pixel's own: the lookups then carry alpha over.
    bool alphaKept;
};

// Pixels of work a render must have before it builds a table it finds none kept for: building
// works 65536 pixels, so a render that builds takes at most about twice its worked time.
const std::int64_t kPairTableBuildPixels = 256 * 256;

// How pixels of this format at these settings can be looked up: None where they cannot.
PairRows pairRowsFor(const EffectCore& core, const double* values, const Composite& composite,
                     const PixelFormat& format);

// Works in into out, both 256 by 256 RGBA bytes, as the composite works pixels under composite.
using PairRender =
    std::function<void(const ImageView& in, const ImageView& out, const Composite& composite)>;

// The table of the effect at values under composite, its rows picked as pairRowsFor says (not
// None): the one kept from an earlier render, else, where build is set, one worked now by render
// and kept; else none. May be called on several threads at once.
std::shared_ptr<const PairTable> pairTable(const EffectCore& core, const double* values,
                                           const Composite& composite, bool build,
                                           const PairRender& render);

// out[i] = the table's result for in[i], count pixels of four bytes; out may be in. rows: each
// pixel's row of the table, its mask byte, where picked by mask; null where picked by alpha.
void lookUpPairs(const PairTable& table, const void* in, const std::uint8_t* rows, void* out,
                 std::ptrdiff_t count);

}  // namespace zqf
