// The alpha composite's two passes over whole vectors of working pixels, for any lanes type: the
// division before the effect and the multiplication and blend after it. Each lane follows the
// rules of AlphaComposite.h exactly as the pixel-by-pixel code does; the caller takes the last
// pixels that fill no vector that way.
//
// The pixels are alpha-last working floats; the lanes' float load and store (written for
// alpha-first pixels) take channels by their place in memory, so here their names are red,
// green, blue and alpha in that order.
#pragma once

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
void store(RgbaPixelFloat* p, typename L::F r, typename L::F g, typename L::F b, typename L::F a) {
    L::store(reinterpret_cast<ArgbPixelFloat*>(p), r, g, b, a, false);
}

// u = s divided by its alpha where it has straight colour, else s; divided holds each lane's
// answer, in the lanes' own order. Returns the pixels done: whole vectors of count.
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
        L::storeLanes(divided + i, ok);
    }
    return i;
}

// One colour channel after the effect: its product with the effect's alpha (the largest float
// of its sign where that overflows from finite factors); the stored value where the pixel was not
// divided or the effect left the channel, and alpha, as they were.
template <class L>
typename L::F premultipliedChannel(typename L::F stored, typename L::F straight,
                                   typename L::F effect, typename L::F alpha,
                                   typename L::F alphaKept, typename L::F divided) {
    using F = typename L::F;
    F p = L::mul(effect, alpha);
    const F overflow = overflowed<L>(p, L::both(finite<L>(effect), finite<L>(alpha)));
    p = L::select(overflow, L::either(L::both(p, L::splat(-0.0f)), L::splat(FLT_MAX)), p);
    const F kept = L::both(L::equal(effect, straight), alphaKept);
    return L::select(kept, stored, L::select(divided, p, stored));
}

// stored + (effect - stored) x weight; the effect at 1 and beyond, the stored value at 0, below
// and at NaN.
template <class L>
typename L::F blend(typename L::F stored, typename L::F effect, typename L::F weight) {
    const typename L::F mixed = L::add(stored, L::mul(L::sub(effect, stored), weight));
    return L::select(L::greaterOrEqual(weight, L::splat(1.0f)), effect,
                     L::select(L::greater(weight, L::splat(0.0f)), mixed, stored));
}

// out = the effect's result e on the stored pixels s, premultiplied again where premultiplied
// (u what the effect saw, divided as unpremultiply left it), blended by weight (one per pixel, in
// pixel order). out may be e. Returns the pixels done: whole vectors of count.
template <class L>
std::ptrdiff_t recombine(const RgbaPixelFloat* s, const RgbaPixelFloat* u, const float* divided,
                         const RgbaPixelFloat* e, const float* weight, RgbaPixelFloat* out,
                         std::ptrdiff_t count, bool premultiplied) {
    using F = typename L::F;
    const std::ptrdiff_t w = L::kWidth;
    std::ptrdiff_t i = 0;
    for (; i + w <= count; i += w) {
        F sr, sg, sb, sa, er, eg, eb, ea;
        load<L>(s + i, sr, sg, sb, sa);
        load<L>(e + i, er, eg, eb, ea);
        if (premultiplied) {
            F ur, ug, ub, ua;
            load<L>(u + i, ur, ug, ub, ua);
            const F d = L::loadLanes(divided + i);
            const F alphaKept = L::equal(ea, sa);
            er = premultipliedChannel<L>(sr, ur, er, ea, alphaKept, d);
            eg = premultipliedChannel<L>(sg, ug, eg, ea, alphaKept, d);
            eb = premultipliedChannel<L>(sb, ub, eb, ea, alphaKept, d);
        }
        const F k = L::inPixelOrder(L::loadLanes(weight + i));
        store<L>(out + i, blend<L>(sr, er, k), blend<L>(sg, eg, k), blend<L>(sb, eb, k),
                 blend<L>(sa, ea, k));
    }
    return i;
}

}  // namespace composite_lanes
}  // namespace zqf
