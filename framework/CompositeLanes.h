// The alpha composite's two passes over whole vectors of working pixels, for any lanes type: the
// division before the effect and the multiplication and blend after it; and the whole composite
// in one pass around an effect that has lanes of its own. Each lane follows the rules of
// AlphaComposite.h exactly as the pixel-by-pixel code does; the caller takes the last pixels that
// fill no vector that way.
//
// The passes are flattened: every step of a vector, and the effect's lanes, inlined into the loop,
// where the compiler would otherwise call the larger ones with the vectors passed through memory.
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

// One vector of stored pixels s divided by their alpha where they have straight colour: u the
// quotients there and s elsewhere (alpha as stored); ok all ones where a pixel was divided.
template <class L>
void divide(const typename L::F s[4], typename L::F u[4], typename L::F& ok) {
    using F = typename L::F;
    F q[3];
    for (int c = 0; c < 3; ++c) q[c] = L::div(s[c], s[3]);
    const F overflow = L::either(
        L::either(overflowed<L>(q[0], finite<L>(s[0])), overflowed<L>(q[1], finite<L>(s[1]))),
        overflowed<L>(q[2], finite<L>(s[2])));
    const F alphaOk =
        L::both(L::greater(s[3], L::splat(0.0f)), L::lessOrEqual(s[3], L::splat(FLT_MAX)));
    ok = L::select(overflow, L::splat(0.0f), alphaOk);
    for (int c = 0; c < 3; ++c) u[c] = L::select(ok, q[c], s[c]);
    u[3] = s[3];
}

// u = s divided by its alpha where it has straight colour, else s; divided[i] is all ones where
// pixel i had it, else 0. Returns the pixels done: whole vectors of count.
template <class L>
[[gnu::flatten]] std::ptrdiff_t unpremultiply(const RgbaPixelFloat* s, RgbaPixelFloat* u,
                                              float* divided, std::ptrdiff_t count) {
    using F = typename L::F;
    const std::ptrdiff_t w = L::kWidth;
    std::ptrdiff_t i = 0;
    for (; i + w <= count; i += w) {
        F sc[4], uc[4], ok;
        load<L>(s + i, sc[0], sc[1], sc[2], sc[3]);
        divide<L>(sc, uc, ok);
        store<L>(u + i, uc[0], uc[1], uc[2], uc[3]);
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

// One vector of the effect's results e on what it saw, u (divide's, d its ok), premultiplied
// again: each colour channel times the effect's alpha (the largest float of its sign where that
// overflows from finite factors); the stored value s where the pixel was not divided, or where
// the effect left the channel and alpha as they were.
template <class L>
void premultiplyAgain(const typename L::F s[4], const typename L::F u[4], typename L::F d,
                      typename L::F e[4]) {
    using F = typename L::F;
    const F alpha = e[3];
    const F alphaKept = L::equal(alpha, s[3]);
    const F finiteAlpha = finite<L>(alpha);
    for (int c = 0; c < 3; ++c) {
        F p = L::mul(e[c], alpha);
        const F overflow = overflowed<L>(p, L::both(finite<L>(e[c]), finiteAlpha));
        p = L::select(overflow, L::either(L::both(p, L::splat(-0.0f)), L::splat(FLT_MAX)), p);
        const F kept = L::both(L::equal(e[c], u[c]), alphaKept);
        e[c] = L::select(kept, s[c], L::select(d, p, s[c]));
    }
}

// One vector of results e put together as way says and written to out: premultiplied again
// (where way.premultiplied), blended with the stored pixels s by the weights k (where
// way.blended).
template <class L>
void putTogether(const typename L::F s[4], const typename L::F u[4], typename L::F d,
                 typename L::F e[4], typename L::F k, RgbaPixelFloat* out, Recombination way) {
    if (way.premultiplied) premultiplyAgain<L>(s, u, d, e);
    if (way.blended) {
        for (int c = 0; c < 4; ++c) e[c] = blend<L>(s[c], e[c], k);
    }
    store<L>(out, e[0], e[1], e[2], e[3], way.stream);
}

// out = the effect's result e on the stored pixels s, premultiplied again where way.premultiplied
// (u what the effect saw, divided as unpremultiply left it), blended by weight (one per pixel)
// where way.blended; every weight is 1 where not. out may be e or s. Returns the pixels done:
// whole vectors of count.
template <class L>
[[gnu::flatten]] std::ptrdiff_t recombine(const RgbaPixelFloat* s, const RgbaPixelFloat* u,
                                          const float* divided, const RgbaPixelFloat* e,
                                          const float* weight, RgbaPixelFloat* out,
                                          std::ptrdiff_t count, Recombination way) {
    using F = typename L::F;
    const std::ptrdiff_t w = L::kWidth;
    std::ptrdiff_t i = 0;
    for (; i + w <= count; i += w) {
        F sc[4], ec[4];
        F d = L::splat(0.0f);
        F k = d;
        load<L>(s + i, sc[0], sc[1], sc[2], sc[3]);
        load<L>(e + i, ec[0], ec[1], ec[2], ec[3]);
        F uc[4] = {sc[0], sc[1], sc[2], sc[3]};
        if (way.premultiplied) {
            load<L>(u + i, uc[0], uc[1], uc[2], uc[3]);
            d = L::inPixelOrder(L::loadLanes(divided + i));
        }
        if (way.blended) k = L::inPixelOrder(L::loadLanes(weight + i));
        putTogether<L>(sc, uc, d, ec, k, out + i, way);
    }
    return i;
}

// The whole composite in one pass, for an effect that works vectors of straight pixels in these
// lanes: effect(r, g, b, a) changes the four channel vectors in place as its render changes the
// pixels. Each vector of s is divided as unpremultiply divides it (where way.premultiplied),
// worked, and put together as recombine puts it, into out: the very results of the three passes.
// Returns the pixels done: whole vectors of count.
template <class L, class Effect>
[[gnu::flatten]] std::ptrdiff_t composite(const RgbaPixelFloat* s, const float* weight,
                                          RgbaPixelFloat* out, std::ptrdiff_t count,
                                          Recombination way, const Effect& effect) {
    using F = typename L::F;
    const std::ptrdiff_t w = L::kWidth;
    std::ptrdiff_t i = 0;
    for (; i + w <= count; i += w) {
        F sc[4];
        F d = L::splat(0.0f);
        F k = d;
        load<L>(s + i, sc[0], sc[1], sc[2], sc[3]);
        F uc[4] = {sc[0], sc[1], sc[2], sc[3]};
        if (way.premultiplied) divide<L>(sc, uc, d);
        F ec[4] = {uc[0], uc[1], uc[2], uc[3]};
        effect(ec[0], ec[1], ec[2], ec[3]);
        if (way.blended) k = L::inPixelOrder(L::loadLanes(weight + i));
        putTogether<L>(sc, uc, d, ec, k, out + i, way);
    }
    return i;
}

}  // namespace composite_lanes
}  // namespace zqf
