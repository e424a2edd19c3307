// RGBA pixels through the alpha composite where the effect multiplies the colour channels by one
// factor of their largest alone and leaves alpha as it is (EffectCore::scalesByLargest), without
// the effect's own float work on every pixel. The straight colour the effect sees then takes few
// values: at 8 bits its largest channel is a stored value's working float, or that divided by a
// stored alpha's (premultiplied); at 16 bits, for straight colour, a stored value's. The factors of
// all of them are measured once from the effect's own float render and kept for later renders at
// the same settings; at 16 bits, an effect that works each channel apart has its result for every
// stored value measured so. Each pixel then goes through the composite's own arithmetic (division,
// the effect's product, the multiplication by alpha, the channels the effect keeps, the blend, the
// rounding) in the same operations, without the chunk's float passes, and comes out as the worked
// path gives it, to the bit.
#pragma once

#include "AlphaComposite.h"
#include "EffectCore.h"
#include "ImageView.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zqf {

struct FactorTable {
    // 8-bit premultiplied: entry a * 256 + m, the factor of straight colour whose largest channel
    // is the working value of m divided by that of alpha a. Straight: entry m, that of the working
    // value of m, 8 or 16 bits.
    float factor[256 * 256];
    bool premultiplied;
    // 16-bit straight colour through an effect that works each colour channel apart by one function
    // and leaves alpha (EffectCore::channelsApart): entry c is the effect's result for the working
    // value of c itself, not a factor.
    bool results;
};

// Whether RGBA pixels of this format at these settings can be scaled by a factor table: 8-bit
// ones, and 16-bit ones of straight colour, by factors or, where the effect works its channels
// apart, by results.
bool factorsServe(const EffectCore& core, const double* values, const Composite& composite,
                  const PixelFormat& format);

// The table of the effect at values under composite for pixels of bitDepth (for which
// factorsServe holds): the one kept
// from an earlier render, else, where build is set, one measured now and kept; else none. None
// also where the effect's render is not the product, or the one function of every channel, it says
// it is. May be called on several
// threads at once.
std::shared_ptr<const FactorTable> factorTable(const EffectCore& core, const double* values,
                                               const Composite& composite, int bitDepth,
                                               bool build);

// Whether the processor rounds as the effects do (to nearest), which the products taken here in
// the effect's place need.
bool roundsToNearest();

// out[i] = what the composite makes of the RGBA pixels in[i]: weights[i] its weight, or null where
// every weight is 1; count pixels. out may be in. Bytes by the table of 8-bit pixels, shorts (of
// straight colour) by that of 16-bit ones. stream: out may be written with streaming stores, which
// the caller orders (_mm_sfence) before it reports the pixels done.
void scaleByFactors(const FactorTable& table, const std::uint8_t* in, const float* weights,
                    std::uint8_t* out, std::ptrdiff_t count, bool stream);
void scaleByFactors(const FactorTable& table, const std::uint16_t* in, const float* weights,
                    std::uint16_t* out, std::ptrdiff_t count, bool stream);

}  // namespace zqf
