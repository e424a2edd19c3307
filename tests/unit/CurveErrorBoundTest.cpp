// The errors the vector curve's bound E is derived from (SoftClipCurveLanes.h), measured: each
// approximation on each lane type, and the maths library's pow and tanh, against long double.
// Each must stay within what the derivation assumes.
#include "CurveApproximationProbe.h"
#include "SoftClipCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace zqf {
namespace {

using curve_lanes::kUnit;

// SSE2 is the baseline and is measured each time. The wider probes need both a build that has them
// and a run-time check, since executing instructions the processor lacks would end the test
// program.
std::vector<test::ApproximationProbe> runningProbes() {
    std::vector<test::ApproximationProbe> probes = {test::sse2Probe()};
#ifdef ZQF_AVX2_PATH
    if (softClipCurvePathRuns(CURVE_PATH_AVX2_FMA)) probes.push_back(test::avx2FmaProbe());
#endif
#ifdef ZQF_AVX512_PATH
    if (softClipCurvePathRuns(CURVE_PATH_AVX512)) probes.push_back(test::avx512Probe());
#endif
    return probes;
}

// 2097152, a power of two, because overArray stores whole vectors and needs a multiple of every
// lane width.
const std::size_t kSamples = 1 << 21;

// Samples drawn by draw(), the probe's lanes over them, and the largest error(argument, result).
template <class Draw, class Error>
double largestError(test::LanesOverArray lanes, Draw draw, Error error) {
    // The generator starts from the same seed on each call, so with the same draw every lane type
    // is measured on the same arguments.
    std::mt19937_64 random(20261215u);
    std::vector<double> in(kSamples);
    std::vector<double> out(kSamples);
    for (double& v : in) v = draw(random);
    lanes(in.data(), out.data(), kSamples);
    // Starting from 0 means that errors made negative by a subtracted allowance count as no error.
    double largest = 0.0;
    for (std::size_t i = 0; i < kSamples; ++i) {
        const double e = error(in[i], out[i]);
        if (!(e <= largest)) largest = e;
    }
    return largest;
}

double uniform(std::mt19937_64& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

// In units of 2^-53: absolute for log2, relative for the others.
double log2Error(double v, double result) {
    // The reference is taken in long double, and the difference too, so that rounding to double
    // comes only after the subtraction.
    return static_cast<double>(std::fabs(static_cast<long double>(result) -
                                         std::log2(static_cast<long double>(v)))) /
           kUnit;
}

TEST(CurveErrorBound, Log2LanesStayWithinTheirStatedError) {
    for (const test::ApproximationProbe& probe : runningProbes()) {
        // Arguments near 1 as often as elsewhere: log2 is smallest there.
        const double nearOne = largestError(
            probe.log2,
            [](std::mt19937_64& r) {
                // The distance from 1 is below 2^-k with k from 1 to 52, each k equally likely. A
                // plain uniform draw would almost never come within 2^-40 of 1.
                return 1.0 + std::ldexp(uniform(r, -1.0, 1.0), -1 - static_cast<int>(r() % 52));
            },
            log2Error);
        const double mantissas = largestError(
            probe.log2, [](std::mt19937_64& r) { return uniform(r, 0.5, 2.0); }, log2Error);
        // Beyond [1/2, 2) the sum with the exponent adds |log2 v| units at most.
        const double anywhere = largestError(
            probe.log2,
            [](std::mt19937_64& r) {
                // Exponents run from -1020 to 1019, so each argument is a normal double, neither
                // subnormal nor infinite.
                return std::ldexp(uniform(r, 1.0, 2.0), static_cast<int>(r() % 2040) - 1020);
            },
            [](double v, double result) { return log2Error(v, result) - std::fabs(std::log2(v)); });
        // log2 tanh t as A / (2 - A) for A in (0, 1], A near 1 as often as elsewhere.
        const double quotient = largestError(
            probe.log2OverTwoMinus,
            [](std::mt19937_64& r) {
                // One half has A from just under 1 down to about 2^-1000; the other half
                // approaches 1 in steps of the exponent, to within 2^-52.
                return r() % 2 == 0
                           ? std::ldexp(uniform(r, 0.5, 1.0), -static_cast<int>(r() % 1000))
                           : 1.0 - std::ldexp(uniform(r, 0.0, 1.0), -static_cast<int>(r() % 53));
            },
            [](double a, double result) {
                // 2.0 - a is formed in double, just as the probe forms it, so the rounding of that
                // subtraction is not charged to the logarithm.
                const long double exact = std::log2(static_cast<long double>(a)) -
                                          std::log2(static_cast<long double>(2.0 - a));
                // Allows |log2| further units, as for the wide range above: a result near -1000
                // may be off by 1000 units more than the stated error.
                return static_cast<double>(std::fabs(static_cast<long double>(result) - exact)) /
                           kUnit -
                       std::fabs(static_cast<double>(exact));
            });
        // Printed on success too, so the margin left under each bound can be read from the log.
        std::printf("%s log2: %.3f near 1, %.3f on [1/2, 2), %.3f beyond, %.3f of a quotient\n",
                    probe.name, nearOne, mantissas, anywhere, quotient);
        EXPECT_LE(quotient, curve_lanes::kLog2Error) << probe.name;
        EXPECT_LE(nearOne, curve_lanes::kLog2Error) << probe.name;
        EXPECT_LE(mantissas, curve_lanes::kLog2Error) << probe.name;
        EXPECT_LE(anywhere, curve_lanes::kLog2Error) << probe.name;
    }
}

TEST(CurveErrorBound, Exp2LanesStayWithinTheirStatedErrors) {
    for (const test::ApproximationProbe& probe : runningProbes()) {
        const double exp2 = largestError(
            probe.exp2, [](std::mt19937_64& r) { return uniform(r, -0.5, 0.5); },
            [](double f, double result) {
                const long double exact = std::exp2(static_cast<long double>(f));
                return static_cast<double>(std::fabs((result - exact) / exact)) / kUnit;
            });
        // 2^f - 1 down to the smallest f.
        const double minus1 = largestError(
            probe.exp2Minus1,
            [](std::mt19937_64& r) {
                // Scaling by down to 2^-199 exposes cancellation: for f = 2^-60, 2^f rounds to 1
                // in double and subtracting 1 would give 0, a relative error of 100 percent.
                return std::ldexp(uniform(r, -0.5, 0.5), -static_cast<int>(r() % 200));
            },
            [](double f, double result) {
                // expm1 of f times ln 2 keeps the reference itself accurate for tiny f, where exp2
                // minus 1 would cancel even in long double.
                const long double exact = std::expm1(static_cast<long double>(f) *
                                                     0.693147180559945309417232121458176568L);
                return static_cast<double>(std::fabs((result - exact) / exact)) / kUnit;
            });
        // 1 + (2^f - 1), the curve's 2^g where g is not near 0.
        const double onePlus = largestError(
            probe.exp2Minus1, [](std::mt19937_64& r) { return uniform(r, -0.5, 0.5); },
            [](double f, double result) {
                const long double exact = std::exp2(static_cast<long double>(f));
                return static_cast<double>(std::fabs((1.0 + result - exact) / exact)) / kUnit;
            });
        std::printf("%s: 2^f %.3f, 2^f - 1 %.3f, 1 + (2^f - 1) %.3f\n", probe.name, exp2, minus1,
                    onePlus);
        EXPECT_LE(exp2, curve_lanes::kExp2Error) << probe.name;
        EXPECT_LE(minus1, curve_lanes::kExp2Minus1Error) << probe.name;
        // An error relative to 2^f - 1 shrinks by |2^f - 1| / 2^f when taken relative to 2^f. On
        // [-1/2, 1/2] that ratio is largest at f = -1/2, 0.2929 / 0.7071 = 0.4142, hence 0.42. The
        // added 1.0 covers the rounding of the sum, at most one unit of 2^-53.
        EXPECT_LE(onePlus, 0.42 * curve_lanes::kExp2Minus1Error + 1.0) << probe.name;
    }
}

// A double's error in units in its last place.
double ulps(double result, long double exact) {
    // A double has 52 bits below its leading one, so for a result of 1.5 the unit is 2^-52 and for
    // 0.75 it is 2^-53. This holds for normal results only, so callers filter the others out.
    const double ulp = std::ldexp(1.0, std::ilogb(result) - 52);
    return static_cast<double>(std::fabs(static_cast<long double>(result) - exact)) / ulp;
}

TEST(CurveErrorBound, TheLibrarysPowAndTanhStayWithinTheUlpsTheBoundAssumes) {
    std::mt19937_64 random(7u);
    double powWorst = 0.0;
    double tanhWorst = 0.0;
    // Powers from about 0.016 to 637, taken in turn, so each gets about 166,667 of the million
    // samples.
    const double exponents[] = {0.4142135623730951, 0.9999999999999997, 2.414213562373095,
                                63.65674116287399,  636.6197723675814,  1.5707963267948966e-2};
    for (int i = 0; i < 1000000; ++i) {
        // The curve's first power: u from 2^-12 to 2^6; its second: tanh t in (0, 1) to 1 / p.
        const double u = std::exp2(uniform(random, -12.0, 6.0));
        const double p = exponents[i % 6];
        const double t = std::pow(u, p);
        // Large powers leave the range of a double: 2^6 to the 636.6 overflows and 2^-12 to the
        // same power underflows to 0. Such results have no meaningful last place and are skipped.
        if (std::isnormal(t))
            powWorst = std::fmax(powWorst, ulps(t, std::pow(static_cast<long double>(u),
                                                            static_cast<long double>(p))));
        const double h = uniform(random, 0.0, 1.0);
        const double q = 1.0 / p;
        const double r = std::pow(h, q);
        if (std::isnormal(r)) {
            powWorst = std::fmax(powWorst, ulps(r, std::pow(static_cast<long double>(h),
                                                            static_cast<long double>(q))));
        }
        // Reaches from 2^-30, where tanh x is almost x, to 2^4.5, about 22.6, where tanh rounds to
        // 1 in double.
        const double x = std::exp2(uniform(random, -30.0, 4.5));
        tanhWorst =
            std::fmax(tanhWorst, ulps(std::tanh(x), std::tanh(static_cast<long double>(x))));
    }
    std::printf("library: pow %.3f ulps, tanh %.3f ulps\n", powWorst, tanhWorst);
    EXPECT_LE(powWorst, curve_lanes::kLibraryPowUlps);
    EXPECT_LE(tanhWorst, curve_lanes::kLibraryTanhUlps);
}

}  // namespace
}  // namespace zqf
