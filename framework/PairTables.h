// 8-bit RGBA through the alpha composite, looked up instead of worked, where each stored channel's
// result depends on that channel and the pixel's alpha alone: the effect works every colour channel
// apart from the others and alpha on its own (EffectCore::channelsApart), and one weight serves the
// whole image (a mix, no mask). The division by alpha, the effect, the multiplication and the blend
// then make of a pixel (r, g, b, a) what they make of (r, r, r, a) in red, of (g, g, g, a) in
// green, of (b, b, b, a) in blue, and of any of them in alpha. The results of the 65536 pixels
// (c, c, c, a) are rendered once by the composite itself, so that a lookup gives to the bit what
// working the pixel gives, and the table is kept for later renders at the same settings.
#pragma once

#include "AlphaComposite.h"
#include "EffectCore.h"
#include "ImageView.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace zqf {

struct PairTable {
    // Entry a * 256 + c: the result of the pixel (c, c, c, a), its four bytes in memory order as
    // one word.
    std::uint32_t entry[256 * 256];
};

// Pixels of work a render must have before it builds a table it finds none kept for: building
// works 65536 pixels, so a render that builds takes at most about twice its worked time.
const std::int64_t kPairTableBuildPixels = 256 * 256;

// Whether pixels of this format at these settings can be looked up.
bool pairsServe(const EffectCore& core, const double* values, const Composite& composite,
                const PixelFormat& format);

// Works in into out, both 256 by 256 RGBA bytes, as the composite works pixels.
using PairRender = std::function<void(const ImageView& in, const ImageView& out)>;

// The table of the effect at values under composite (for which pairsServe holds): the one kept
// from an earlier render, else, where build is set, one rendered now by render and kept; else
// none. May be called on several threads at once.
std::shared_ptr<const PairTable> pairTable(const EffectCore& core, const double* values,
                                           const Composite& composite, bool build,
                                           const PairRender& render);

// out[i] = the table's result for in[i], count pixels of four bytes; out may be in.
void lookUpPairs(const PairTable& table, const void* in, void* out, std::ptrdiff_t count);

}  // namespace zqf
