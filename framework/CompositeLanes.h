// The alpha composite's two passes over whole vectors of working pixels, for any lanes type: the
// division before the effect and the multiplication and blend after it. Each lane follows the
// rules of AlphaComposite.h exactly as the pixel-by-pixel code does; the caller takes the last
// pixels that fill no vector that way.
//
// The pixels are alpha-last working floats; the lanes' float load and store (written for
// alpha-first pixels) take channels by their place in memory, so here their names are red,
// green, blue and alpha in that order.
#pragma once

#include "CompositeVectors.h"
#include "PixelTypes.h"

#include <cfloat>
#include <cstddef>

namespace zqf {
namespace composite_lanes {

template <class L>
typename L::F finite(typename L::F v) {
    return L::both(L::lessOrEqual(v, L::splat(FLT_MAX)), L::greaterOrEqual(v, L::splat(-FLT_MAX)));
}

// Where a finite operand gave a result that is not: its magnitude went past the largest float.
template <class L>
typename L::F overflowed(typename L::F result, typename L::F finiteOperands) {
    return L::select(finite<L>(result), L::splat(0.0f), finiteOperands);
}

template <class L>
void load(const RgbaPixelFloat* p, typename L::F& r, typename L::F& g, typename L::F& b,
          typename L::F& a) {
    L::load(reinterpret_cast<const ArgbPixelFloat*>(p), r, g, b, a);
}

template <class L>
void store(RgbaPixelFloat* p, typename L::F r, typename L::F g, typename L::F b, typename L::F a,
           bool stream = false) {
    L::store(reinterpret_cast<ArgbPixelFloat*>(p), r, g, b, a, stream);
}

// u = s divided by its alpha where it has straight colour, else s; divided[i] is all ones where
// pixel i had it, else 0. Returns the pixels done: whole vectors of count.
template <class L>
std::ptrdiff_t unpremultiply(const RgbaPixelFloat* s, RgbaPixelFloat* u, float* divided,
                             std::ptrdiff_t count) {
    using F = typename L::F;
    const std::ptrdiff_t w = L::kWidth;
    std::ptrdiff_t i = 0;
    for (; i + w <= count; i += w) {
        F r, g, b, a;
        load<L>(s + i, r, g, b, a);
        const F qr = L::div(r, a);
        const F qg = L::div(g, a);
        const F qb = L::div(b, a);
        const F overflow =
            L::either(L::either(overflowed<L>(qr, finite<L>(r)), overflowed<L>(qg, finite<L>(g))),
                      overflowed<L>(qb, finite<L>(b)));
        const F alphaOk =
            L::both(L::greater(a, L::splat(0.0f)), L::lessOrEqual(a, L::splat(FLT_MAX)));
        const F ok = L::select(overflow, L::splat(0.0f), alphaOk);
        store<L>(u + i, L::select(ok, qr, r), L::select(ok, qg, g), L::select(ok, qb, b), a);
        L::storeLanes(divided + i, L::fromPixelOrder(ok));
    }
    return i;
}

// stored + (effect - stored) x weight; the effect at 1 and beyond, the stored value at 0, below
// and at NaN.
template <class L>
typename L::F blend(typename L::F stored, typename L::F effect, typename L::F weight) {
    const typename L::F mixed = L::add(stored, L::mul(L::sub(effect, stored), weight));
    return L::select(L::greaterOrEqual(weight, L::splat(1.0f)), effect,
                     L::select(L::greater(weight, L::splat(0.0f)), mixed, stored));
}

// out = the effect's result e on the stored pixels s, premultiplied again where way.premultiplied
// (u what the effect saw, divided as unpremultiply left it), blended by weight (one per pixel)
// where way.blended; every weight is 1 where not. out may be e or s. Returns the pixels done:
// whole vectors of count.
template <class L>
std::ptrdiff_t recombine(const RgbaPixelFloat* s, const RgbaPixelFloat* u, const float* divided,
                         const RgbaPixelFloat* e, const float* weight, RgbaPixelFloat* out,
                         std::ptrdiff_t count, Recombination way) {
    using F = typename L::F;
    const std::ptrdiff_t w = L::kWidth;
    std::ptrdiff_t i = 0;
    for (; i + w <= count; i += w) {
        F sc[4], ec[4];
        load<L>(s + i, sc[0], sc[1], sc[2], sc[3]);
        load<L>(e + i, ec[0], ec[1], ec[2], ec[3]);
        if (way.premultiplied) {
            // Each colour channel times the effect's alpha (the largest float of its sign where
            // that overflows from finite factors); the stored value where the pixel was not
            // divided, or where the effect left the channel and alpha as they were.
            F uc[4];
            load<L>(u + i, uc[0], uc[1], uc[2], uc[3]);
            const F d = L::inPixelOrder(L::loadLanes(divided + i));
            const F alpha = ec[3];
            const F alphaKept = L::equal(alpha, sc[3]);
            const F finiteAlpha = finite<L>(alpha);
            for (int c = 0; c < 3; ++c) {
                F p = L::mul(ec[c], alpha);
                const F overflow = overflowed<L>(p, L::both(finite<L>(ec[c]), finiteAlpha));
                p = L::select(overflow, L::either(L::both(p, L::splat(-0.0f)), L::splat(FLT_MAX)),
                              p);
                const F kept = L::both(L::equal(ec[c], uc[c]), alphaKept);
                ec[c] = L::select(kept, sc[c], L::select(d, p, sc[c]));
            }
        }
        if (!way.blended) {
            store<L>(out + i, ec[0], ec[1], ec[2], ec[3], way.stream);
            continue;
        }
        const F k = L::inPixelOrder(L::loadLanes(weight + i));
        store<L>(out + i, blend<L>(sc[0], ec[0], k), blend<L>(sc[1], ec[1], k),
                 blend<L>(sc[2], ec[2], k), blend<L>(sc[3], ec[3], k), way.stream);
    }
    return i;
}

}  // namespace composite_lanes
}  // namespace zqf
