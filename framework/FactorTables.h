// 8-bit RGBA through the alpha composite where the effect multiplies the colour channels by one
// factor of their largest alone and leaves alpha as it is (EffectCore::scalesByLargest), without
// the chunk's float passes around the effect. At 8 bits the straight colour the effect sees takes
// few values: its largest channel is that of a stored value divided by that of a stored alpha
// (premultiplied), or that of a stored value (straight). The factors of all of them are measured
// once from the effect's own float render and kept for later renders at the same settings; each
// pixel then goes through the composite's own arithmetic (division, the effect's product, the
// multiplication by alpha, the channels the effect keeps, the blend, the rounding) in the same
// operations, so it comes out as the worked path gives it, to the bit.
#pragma once

#include "AlphaComposite.h"
#include "EffectCore.h"
#include "ImageView.h"

#include <cstddef>
#include <memory>

namespace zqf {

struct FactorTable {
    // Premultiplied: entry a * 256 + m, the factor of straight colour whose largest channel is the
    // working value of m divided by that of alpha a. Straight: entry m, that of the working value
    // of m.
    float factor[256 * 256];
    bool premultiplied;
};

// Whether RGBA bytes at these settings can be scaled by a factor table.
bool factorsServe(const EffectCore& core, const double* values, const Composite& composite,
                  const PixelFormat& format);

// The table of the effect at values under composite (for which factorsServe holds): the one kept
// from an earlier render, else, where build is set, one measured now and kept; else none. None
// also where the effect's render is not the product it says it is. May be called on several
// threads at once.
std::shared_ptr<const FactorTable> factorTable(const EffectCore& core, const double* values,
                                               const Composite& composite, bool build);

// Whether the processor rounds as the effects do (to nearest), which the products taken here in
// the effect's place need.
bool roundsToNearest();

// out[i] = what the composite makes of the RGBA bytes in[i]: weights[i] its weight, or null where
// every weight is 1; count pixels of four bytes. out may be in.
void scaleByFactors(const FactorTable& table, const void* in, const float* weights, void* out,
                    std::ptrdiff_t count);

}  // namespace zqf
