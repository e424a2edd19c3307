// SoftClipCurve for many values at once, in double-precision lanes (Sse2Doubles, Avx2FmaDoubles,
// Avx512Doubles), giving the very floats the C library's tan, tanh and pow give. The curve
//
//     M * tanh(t)^(1/p),  t = (x / M)^p,
//
// is taken through logarithms: t = 2^(p * log2 u) with u = x / M,
// log2 tanh t from w = e^(-2t) as log2((1 - w) / (1 + w)), and M * 2^((1/p) * log2 tanh t).
// Polynomial log2 and exp2 carry each step to between 2^-45 and 2^-50, which leaves the double
// result V a relative error below a bound E of each lane's own (errorBound below). The library's
// result, within its own documented error of the exact curve, then lies in V * [1 - E, 1 + E];
// when both ends round to the same float, that float is the library's too (rounding is
// monotonic). A lane where they round apart (a few in a million), or where the library's t is
// subnormal, takes the library itself.
//
// Every template here is instantiated with one lane type per translation unit, and that unit is
// built for the lane type's instruction set.
#pragma once

#include "SoftClipCurve.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace zqf {

// What a call's settings make of the curve, formed once per call by softClipCurveCallFor.
struct SoftClipCurveCall {
    double maximum;
    double inverseMaximum;  // 1 / maximum
    SoftClipShape shape;
    // False for the settings the lanes do not cover (a knee of 0, -0, NaN, below 2^-20 in p or
    // at 1 and above; a maximum at or below 0, infinite or NaN): every value takes the library.
    bool lanes;
    double boundBase;  // E's part fixed by the settings (errorBound)
};

SoftClipCurveCall softClipCurveCallFor(float maximum, const SoftClipShape& shape);

namespace curve_lanes {

const double kSqrtTwo = 1.4142135623730951;
const double kMinusTwoOverLn2 = -2.8853900817779268;

// log2 v taken apart as e + log2 (ma / mb), with ma / mb in [sqrt(1/2), sqrt(2)) and
// s = (ma - mb) / (ma + mb), |s| <= 0.1716. ma - mb is exact (the two lie within a factor of 2);
// the sum and the quotient round once each. The curve forms the parts of a whole chunk in one
// pass and sums the series in the next: the division's long latency then overlaps with other
// vectors' instead of holding the series up.
template <class V>
struct Log2Parts {
    typename V::D e;
    typename V::D s;
};

template <class V>
Log2Parts<V> log2Parts(typename V::D e, typename V::D ma, typename V::D mb) {
    const Log2Parts<V> parts = {e, V::div(V::sub(ma, mb), V::add(ma, mb))};
    return parts;
}

// e + log2 (ma / mb) = e + (2 / ln 2) atanh(s), as s R(s^2), R a polynomial of degree 5 fitted to
// (2 / ln 2) atanh(s) / s by interpolation at the Chebyshev nodes of s^2 in [0, 0.0295] (within
// 2^-46 absolute of the exact log2, before rounding). R is summed as pairs of terms and then in
// s^4, so that its chain of dependent operations is three deep instead of six.
template <class V>
typename V::D log2Series(const Log2Parts<V>& parts) {
    using D = typename V::D;
    const D s = parts.s;
    const D s2 = V::mul(s, s);
    const D s4 = V::mul(s2, s2);
    const D r01 = V::mulAdd(V::splat(0.96179669411429), s2, V::splat(2.8853900817778495));
    const D r23 = V::mulAdd(V::splat(0.412209293900603), s2, V::splat(0.5770779420178984));
    const D r45 = V::mulAdd(V::splat(0.28293105400823265), s2, V::splat(0.31990375397287574));
    return V::mulAdd(s, V::mulAdd(V::mulAdd(r45, s4, r23), s4, r01), parts.e);
}

// The parts of log2 v for a positive normal double v = 2^e m, m taken into [sqrt(1/2), sqrt(2)).
template <class V>
Log2Parts<V> log2PartsOf(typename V::D v) {
    using D = typename V::D;
    const D e = V::exponent(v);
    const D m = V::mantissa(v);
    const typename V::M high = V::greater(m, V::splat(kSqrtTwo));
    return log2Parts<V>(V::select(high, V::add(e, V::splat(1.0)), e),
                        V::select(high, V::mul(m, V::splat(0.5)), m), V::splat(1.0));
}

template <class V>
typename V::D log2Lanes(typename V::D v) {
    return log2Series<V>(log2PartsOf<V>(v));
}

// The parts of log2 (a / b) for a positive normal double a and b in [1, 2] (the curve's 2 - a for
// a in (0, 1]), the quotient never formed: a / b = 2^e (ma / b) with a's mantissa ma in [1, 2),
// halved or doubled so that ma / b lies in [sqrt(1/2), sqrt(2)) (the comparisons' products may
// round, which widens that range by an ulp, far inside what the series covers).
template <class V>
Log2Parts<V> log2QuotientParts(typename V::D a, typename V::D b) {
    using D = typename V::D;
    const D e = V::exponent(a);
    const D ma = V::mantissa(a);
    const typename V::M high = V::greater(ma, V::mul(b, V::splat(kSqrtTwo)));
    const typename V::M low = V::less(V::mul(ma, V::splat(kSqrtTwo)), b);
    return log2Parts<V>(
        V::select(high, V::add(e, V::splat(1.0)), V::select(low, V::sub(e, V::splat(1.0)), e)),
        V::select(high, V::mul(ma, V::splat(0.5)), V::select(low, V::add(ma, ma), ma)), b);
}

template <class V>
typename V::D log2QuotientLanes(typename V::D a, typename V::D b) {
    return log2Series<V>(log2QuotientParts<V>(a, b));
}

// c[0] + c[1] f + ... + c[9] f^9 in Estrin's scheme: pairs of terms first, then pairs of pairs,
// so that its chain of dependent operations is four deep instead of nine.
template <class V>
typename V::D estrin10(typename V::D f, const double (&c)[10]) {
    using D = typename V::D;
    const D f2 = V::mul(f, f);
    const D f4 = V::mul(f2, f2);
    const D f8 = V::mul(f4, f4);
    const D c01 = V::mulAdd(V::splat(c[1]), f, V::splat(c[0]));
    const D c23 = V::mulAdd(V::splat(c[3]), f, V::splat(c[2]));
    const D c45 = V::mulAdd(V::splat(c[5]), f, V::splat(c[4]));
    const D c67 = V::mulAdd(V::splat(c[7]), f, V::splat(c[6]));
    const D c89 = V::mulAdd(V::splat(c[9]), f, V::splat(c[8]));
    const D c03 = V::mulAdd(c23, f2, c01);
    const D c47 = V::mulAdd(c67, f2, c45);
    return V::mulAdd(c89, f8, V::mulAdd(c47, f4, c03));
}

// The polynomials below are fitted by interpolation at the Chebyshev nodes of f in [-1/2, 1/2],
// which comes within a small factor of the best approximation of their degree (a Taylor series
// of the same accuracy is two terms longer).

// 2^f - 1 for |f| <= 1/2, accurate relative to itself down to the smallest f: f times a
// polynomial of degree 9 fitted to (2^f - 1) / f (within 2^-49.3 of it).
constexpr double kExp2Minus1Series[10] = {
    0.6931471805599462,     0.24022650695910075,    0.05550410866465167,    0.009618129107618665,
    0.0013333558200794592,  0.00015403530424776529, 1.5252672924850737e-05, 1.3215451633221434e-06,
    1.0205905413765595e-07, 7.070977866508138e-09};

template <class V>
typename V::D exp2Minus1Lanes(typename V::D f) {
    return V::mul(f, estrin10<V>(f, kExp2Minus1Series));
}

// 2^f for |f| <= 1/2: a polynomial of degree 9 fitted to it (within 2^-45.6 relative).
constexpr double kExp2Series[10] = {
    1.0000000000000135,    0.6931471805599462,    0.2402265069564034,    0.05550410866465167,
    0.009618129193934313,  0.0013333558200794592, 0.0001540343375125101, 1.5252672924850737e-05,
    1.325964524488711e-06, 1.0205905413765595e-07};

// 2^y for y in [-1021, 1023]: 2^k * 2^f with k the integer nearest y, f = y - k exact.
template <class V>
typename V::D exp2Lanes(typename V::D y) {
    const typename V::D k = V::nearest(y);
    return V::scaled(estrin10<V>(V::sub(y, k), kExp2Series), k);
}

// ---- The error bound E ----
//
// Errors are in units of u = 2^-53, relative unless said otherwise; ulp means a double's unit in
// the last place, at most 2u relative. Measured over tens of millions of arguments against long
// double (CurveErrorBoundTest keeps them measured, on every lane type): log2Lanes and
// log2QuotientLanes(a, 2 - a) are within eL = 125 absolute on [1/2, 2) and eL + |log2 v| beyond;
// exp2Lanes is 2^f within eE = 175; exp2Minus1Lanes is 2^f - 1 within eM = 20, so that
// 1 + exp2Minus1Lanes is 2^f within 0.42 eM + 1 (|2^f - 1| <= 0.42 * 2^f for |f| <= 1/2, and the
// sum rounds once). The polynomials' own error makes most of each (the rounding of the operations
// is a few units): E comes to about 2^-42 at a knee of 0.5, which leaves a lane a chance of about
// 2^-17 to take the library: polynomials long enough for double precision would cost every lane
// more than the library costs the few.
//
// The lanes:
//   u = x (1/M):           3 from the library's x / M; the curve's sensitivity to u,
//                          d ln y / d ln u = 2t / sinh 2t, is at most 1, so 3 more in V
//   L = log2 u:            eL + |L| absolute
//   y = p L:               p eL + 2|y| absolute
//   t = 2^y:               ln2 (p eL + 2|y|) + eE
//   g = t (-2/ln 2):       that + 2 (the constant and the product)
//   A = 1 - 2^g:           that + max(eM, 2.42 (0.42 eM + 1) + 1) = that + 1.02 eM + 3.42: A's
//                          own error (2^g - 1 from exp2Minus1Lanes when the nearest integer to g
//                          is 0, else 1 - w with w <= 2^-1/2 from 1 + exp2Minus1Lanes); A's
//                          sensitivity to g is g ln2 2^g / (1 - 2^g) <= 1
//   h = A / (2 - A):       A's own error twice (d ln h / d ln A <= 2), t's error once (tanh's
//                          sensitivity 2t / sinh 2t <= 1), + 2 for the subtraction 2 - A
//   log2 h:                h's error / ln2 + eL + |log2 h| absolute (log2QuotientLanes, h never
//                          formed)
//   z = (1/p) log2 h:      (1/p) times that + |z| absolute (1/p is the library's own double)
//   V = M 2^z:             ln2 times z's error + eE + 1, + 2 for V (1 -+ E) in the test
// With (1/p) p = 1 and (1/p) |y| = |L|, (1/p) |log2 h| = |z|, V is within
//   (0.7 eL + eE + 6) + (1/p) (eE + 4 + 2 (1.02 eM + 3.42) + 0.7 eL) + 1.39 (|L| + |z|).
// The library: pow within P ulps and tanh within T ulps of the exact values. Its t carries 2P,
// tanh t the same again (sensitivity <= 1) plus 2T, pow(h, 1/p) (1/p) times that plus 2P, and
// r * M one more: (2P + 1) + (1/p) (2P + 2T). glibc's manual lists P = 1 and T = 2 on x86-64;
// CurveErrorBoundTest measures under 0.51 and 2.07, so 2 and 4 are taken. On Windows the
// functions are msvcrt.dll's, which differs between Windows versions and Wine: the same test
// measures 0.50 and 2.07 under Wine, and twice the allowance taken for glibc, 4 and 8, is taken.
// E is the sum of both, times a margin of 4.
#ifdef _WIN32
const double kLibraryPowUlps = 4.0;
const double kLibraryTanhUlps = 8.0;
#else
const double kLibraryPowUlps = 2.0;
const double kLibraryTanhUlps = 4.0;
#endif
// Measured at most 119.8, 167.6 and 15.6 on SSE2, 119.6, 167.4 and 15.6 with FMA (AVX2 and
// AVX-512 alike).
const double kLog2Error = 125.0;
const double kExp2Error = 175.0;
const double kExp2Minus1Error = 20.0;
const double kBoundMargin = 4.0;
const double kUnit = 1.1102230246251565e-16;  // 2^-53

// E's part that the settings fix.
inline double errorBoundBase(double inverseExponent) {
    const double fixed = 0.7 * kLog2Error + kExp2Error + 6.0 + 2.0 * kLibraryPowUlps + 1.0;
    const double perInverse = kExp2Error + 4.0 + 2.0 * (1.02 * kExp2Minus1Error + 3.42) +
                              0.7 * kLog2Error + 2.0 * kLibraryPowUlps + 2.0 * kLibraryTanhUlps;
    return kBoundMargin * kUnit * (fixed + perInverse * inverseExponent);
}

// E for lanes with L = log2 u and z = (1/p) log2 tanh t.
template <class V>
typename V::D errorBound(typename V::D base, typename V::D logU, typename V::D z) {
    const typename V::D perLog = V::splat(kBoundMargin * kUnit * 1.39);
    return V::mulAdd(V::add(V::magnitude(logU), V::magnitude(z)), perLog, base);
}

// Values per pass. The curve runs as passes over a chunk, one per step below (two for each
// logarithm), each storing its result for the next, and the rounding test last. Every vector is
// independent of the others, but one vector's whole curve is a dependency chain of over a hundred
// cycles: run in one loop, the operations waiting on that chain fill the processor's scheduler,
// and it stops taking in the next vectors' work. A pass's chain is a fraction as long, so many more
// vectors overlap: on AMD Zen 5 six passes took about a quarter less time than three longer ones,
// and splitting each logarithm at its division a tenth less again. The chunk's intermediates stay
// in L1.
const std::ptrdiff_t kChunk = 256;

// The curve of n values (a multiple of V::kWidth, at most kChunk) of x into out. Returns how many
// took the library.
//
// Lanes the arithmetic cannot settle carry NaN into the test, whose ends then differ: an infinite
// x (L is NaN; the library gives M), and a y in [-1076, -1021), where the library's t is
// subnormal (z is NaN). Below that the library's t is 0 and its curve 0: z is set to -1000,
// which leaves V below 2^-871 for any maximum, and both ends round to 0. Lanes at or below 0 and
// NaN compute what they compute and are then replaced by x itself, as the library passes them.
template <class V>
std::ptrdiff_t curveChunk(const float* x, float* out, std::ptrdiff_t n,
                          const SoftClipCurveCall& c) {
    using D = typename V::D;
    using Floats = typename V::Floats;
    double es[kChunk], ss[kChunk];  // a logarithm's parts, between its two passes
    double logs[kChunk], ys[kChunk], ts[kChunk], as[kChunk], zs[kChunk], curves[kChunk];
    const D zero = V::splat(0.0);
    const D one = V::splat(1.0);
    // L = log2 u and y = p L, the parts of L in one pass and its series in the next; e plus 0 u
    // is e for finite u and NaN for infinite u.
    for (std::ptrdiff_t i = 0; i < n; i += V::kWidth) {
        const D u = V::mul(V::widen(x + i), V::splat(c.inverseMaximum));
        const Log2Parts<V> parts = log2PartsOf<V>(u);
        V::store(es + i, V::mulAdd(u, zero, parts.e));
        V::store(ss + i, parts.s);
    }
    for (std::ptrdiff_t i = 0; i < n; i += V::kWidth) {
        const Log2Parts<V> parts = {V::load(es + i), V::load(ss + i)};
        const D logU = log2Series<V>(parts);
        V::store(logs + i, logU);
        V::store(ys + i, V::mul(V::splat(c.shape.exponent), logU));
    }
    // t = 2^y with y held where 2^y is normal; above 2^64, tanh t is 1 in double precision.
    for (std::ptrdiff_t i = 0; i < n; i += V::kWidth) {
        const D y = V::load(ys + i);
        V::store(ts + i, exp2Lanes<V>(V::smaller(V::larger(y, V::splat(-1021.0)), V::splat(64.0))));
    }
    // A = 1 - e^(-2t) = 1 - 2^g; g below -1000 leaves A at 1.
    for (std::ptrdiff_t i = 0; i < n; i += V::kWidth) {
        const D g =
            V::larger(V::mul(V::load(ts + i), V::splat(kMinusTwoOverLn2)), V::splat(-1000.0));
        const D k = V::nearest(g);
        const D m1 = exp2Minus1Lanes<V>(V::sub(g, k));
        V::store(as + i, V::select(V::equal(k, zero), V::sub(zero, m1),
                                   V::sub(one, V::scaled(V::add(one, m1), k))));
    }
    // z = (1/p) log2 tanh t, with log2 tanh t = log2 (A / (2 - A)), in two passes as L; -1000 or
    // NaN where y is below -1021.
    for (std::ptrdiff_t i = 0; i < n; i += V::kWidth) {
        const D a = V::load(as + i);
        const Log2Parts<V> parts = log2QuotientParts<V>(a, V::sub(V::splat(2.0), a));
        V::store(es + i, parts.e);
        V::store(ss + i, parts.s);
    }
    const D nan = V::splat(std::numeric_limits<double>::quiet_NaN());
    for (std::ptrdiff_t i = 0; i < n; i += V::kWidth) {
        const Log2Parts<V> parts = {V::load(es + i), V::load(ss + i)};
        const D z = V::mul(V::splat(c.shape.inverseExponent), log2Series<V>(parts));
        const D y = V::load(ys + i);
        const D below = V::select(V::less(y, V::splat(-1076.0)), V::splat(-1000.0), nan);
        V::store(zs + i, V::select(V::less(y, V::splat(-1021.0)), below, z));
    }
    // V = M 2^z, z held at -1000 and above (NaN kept: max answers its second operand then).
    for (std::ptrdiff_t i = 0; i < n; i += V::kWidth) {
        const D z = V::larger(V::splat(-1000.0), V::load(zs + i));
        V::store(curves + i, V::mul(V::splat(c.maximum), exp2Lanes<V>(z)));
    }
    // V rounded to float where V (1 - E) and V (1 + E) round alike; x itself at or below 0 and
    // NaN, as the library passes them (through double, which quiets a signalling NaN). A lane whose
    // ends differ is marked, and the marked lanes take the library once the pass is done: results
    // go to their own buffer, since out may be x.
    const D base = V::splat(c.boundBase);
    float results[kChunk];
    unsigned char marked[kChunk / V::kWidth];
    int anyMarked = 0;
    for (std::ptrdiff_t i = 0; i < n; i += V::kWidth) {
        const Floats v = V::loadFloats(x + i);
        const D curve = V::load(curves + i);
        const D spread = V::mul(curve, errorBound<V>(base, V::load(logs + i), V::load(zs + i)));
        const Floats low = V::narrowed(V::sub(curve, spread));
        const Floats high = V::narrowed(V::add(curve, spread));
        const typename V::FloatMask positive = V::positive(v);
        V::storeFloats(results + i, V::select(positive, low, V::quieted(v)));
        const int lanes = V::bits(V::both(positive, V::unequal(low, high)));
        marked[i / V::kWidth] = static_cast<unsigned char>(lanes);
        anyMarked |= lanes;
    }
    std::ptrdiff_t fallbacks = 0;
    if (anyMarked != 0) {
        for (std::ptrdiff_t i = 0; i < n; i += V::kWidth) {
            for (int lane = 0; lane < V::kWidth; ++lane) {
                if ((marked[i / V::kWidth] >> lane & 1) == 0) continue;
                results[i + lane] =
                    SoftClipCurve(static_cast<double>(x[i + lane]), c.maximum, c.shape);
                ++fallbacks;
            }
        }
    }
    std::copy(results, results + n, out);
    return fallbacks;
}

// The curve of n values of x into out, in whole chunks and a last one padded to whole vectors.
template <class V>
std::ptrdiff_t curveRun(const float* x, float* out, std::ptrdiff_t n, const SoftClipCurveCall& c) {
    std::ptrdiff_t fallbacks = 0;
    std::ptrdiff_t start = 0;
    const std::ptrdiff_t whole = n - n % V::kWidth;
    for (; start < whole; start += kChunk) {
        const std::ptrdiff_t count = whole - start < kChunk ? whole - start : kChunk;
        fallbacks += curveChunk<V>(x + start, out + start, count, c);
    }
    if (whole < n) {
        float in[V::kWidth];
        float result[V::kWidth];
        for (int i = 0; i < V::kWidth; ++i) in[i] = whole + i < n ? x[whole + i] : 1.0f;
        fallbacks += curveChunk<V>(in, result, V::kWidth, c);
        for (std::ptrdiff_t i = whole; i < n; ++i) out[i] = result[i - whole];
    }
    return fallbacks;
}

}  // namespace curve_lanes

}  // namespace zqf
