// The vector curve against the library's, bit for bit, on every path this build and processor
// run: every float of [2^-10, 2^6) at one setting, a million random values at each setting of a
// table, and the special inputs. The comparisons run on two threads; each thread takes blocks of
// consecutive values.
#include "SoftClipCurve.h"
#include "SoftClipCurves.h"
#include "SoftClipTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zqf {
namespace {

using test::bitsOf;

const float kInf = std::numeric_limits<float>::infinity();

float floatFromBits(std::uint32_t b) {
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

std::vector<SoftClipCurvePath> runningPaths() {
    std::vector<SoftClipCurvePath> paths;
    for (SoftClipCurvePath p : {CURVE_PATH_SSE2, CURVE_PATH_AVX2_FMA, CURVE_PATH_AVX512}) {
        if (softClipCurvePathRuns(p)) paths.push_back(p);
    }
    return paths;
}

const char* pathName(SoftClipCurvePath p) {
    return p == CURVE_PATH_SSE2 ? "SSE2" : p == CURVE_PATH_AVX2_FMA ? "AVX2+FMA" : "AVX-512";
}

// What one path's comparison found: values compared, values that differed (the first of them
// kept) and values that took the library.
struct Tally {
    std::int64_t compared = 0;
    std::int64_t mismatches = 0;
    std::int64_t fallbacks = 0;
    std::string first;

    void add(const Tally& other) {
        compared += other.compared;
        mismatches += other.mismatches;
        fallbacks += other.fallbacks;
        if (first.empty()) first = other.first;
    }
};

// The library's curve over one block of values, and each path's against it.
void compareBlock(const std::vector<float>& x, const SoftClipCurveCall& call,
                  const std::vector<SoftClipCurvePath>& paths, std::vector<Tally>& tallies) {
    std::vector<float> expected(x.size());
    std::vector<float> actual(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        expected[i] = SoftClipCurve(static_cast<double>(x[i]), call.maximum, call.shape);
    }
    for (std::size_t p = 0; p < paths.size(); ++p) {
        Tally& tally = tallies[p];
        tally.fallbacks += softClipCurves(x.data(), actual.data(),
                                          static_cast<std::ptrdiff_t>(x.size()), call, paths[p]);
        tally.compared += static_cast<std::int64_t>(x.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (bitsOf(actual[i]) == bitsOf(expected[i])) continue;
            if (tally.mismatches++ == 0) {
                std::ostringstream out;
                out.precision(9);
                out << pathName(paths[p]) << ": x " << x[i] << " (bits " << std::hex << bitsOf(x[i])
                    << ") gives " << actual[i] << ", the library " << expected[i];
                tally.first = out.str();
            }
        }
    }
}

// blockValues(block, values) fills the values of block number `block` (of `blocks`); two threads
// take alternate blocks. One tally per running path.
template <class BlockValues>
std::vector<Tally> compareBlocks(std::int64_t blocks, const SoftClipCurveCall& call,
                                 BlockValues blockValues) {
    const std::vector<SoftClipCurvePath> paths = runningPaths();
    const int threads = 2;
    std::vector<std::vector<Tally>> tallies(threads, std::vector<Tally>(paths.size()));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            std::vector<float> x;
            for (std::int64_t block = t; block < blocks; block += threads) {
                blockValues(block, x);
                compareBlock(x, call, paths, tallies[t]);
            }
        });
    }
    for (std::thread& w : workers) w.join();
    std::vector<Tally> total(paths.size());
    for (std::size_t p = 0; p < paths.size(); ++p) {
        for (int t = 0; t < threads; ++t) total[p].add(tallies[t][p]);
    }
    return total;
}

SoftClipCurveCall callFor(float maximum, float knee) {
    return softClipCurveCallFor(maximum, softClipShapeFor(static_cast<double>(knee)));
}

// The AVX2 and AVX-512 paths are built wherever GCC or clang builds for x86-64, the MinGW modules
// included, and run wherever the processor has AVX2 and FMA, or AVX-512F, DQ and VL as well.
TEST(SoftClipCurves, TheWidestLanesTheProcessorHasAreBuiltAndChosen) {
#ifdef __GNUC__
    __builtin_cpu_init();
    const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    const bool avx512 = avx2 && __builtin_cpu_supports("avx512f") &&
                        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
    EXPECT_EQ(softClipCurvePathRuns(CURVE_PATH_AVX2_FMA), avx2);
    EXPECT_EQ(softClipCurvePathRuns(CURVE_PATH_AVX512), avx512);
    EXPECT_EQ(softClipFastestCurvePath(), avx512 ? CURVE_PATH_AVX512
                                          : avx2 ? CURVE_PATH_AVX2_FMA
                                                 : CURVE_PATH_SSE2);
    std::printf("the kernels evaluate the curve in %s lanes\n",
                pathName(softClipFastestCurvePath()));
#else
    GTEST_SKIP() << "the processor's features are asked through GCC's builtins";
#endif
}

TEST(SoftClipCurves, EveryFloatFromTwoToTheMinusTenToTwoToTheSixIsTheLibrarys) {
    const SoftClipCurveCall call = callFor(1.0f, 0.5f);
    const std::uint32_t first = bitsOf(std::ldexp(1.0f, -10));
    const std::uint32_t end = bitsOf(std::ldexp(1.0f, 6));
    const std::uint32_t blockSize = 1 << 16;
    const std::vector<Tally> tallies = compareBlocks(
        (end - first) / blockSize, call, [&](std::int64_t block, std::vector<float>& x) {
            x.resize(blockSize);
            const std::uint32_t start = first + static_cast<std::uint32_t>(block) * blockSize;
            for (std::uint32_t i = 0; i < blockSize; ++i) x[i] = floatFromBits(start + i);
        });
    ASSERT_EQ(tallies.size(), runningPaths().size());
    for (const Tally& tally : tallies) {
        EXPECT_EQ(tally.compared, static_cast<std::int64_t>(end - first));
        EXPECT_EQ(tally.mismatches, 0) << tally.first;
        // The lanes settle nearly every value themselves.
        EXPECT_LT(tally.fallbacks, tally.compared / 100000);
        std::printf("%lld values, %lld took the library\n", static_cast<long long>(tally.compared),
                    static_cast<long long>(tally.fallbacks));
    }
}

// A tenth of a denormal maximum and the values around 1 of the knee, every knee the table names
// from 0 up to the float below 1.
const float kKnees[] = {0.0f, 0.25f, 0.5f, 0.75f, 0.9f, 0.99f, 0.999f, 0.99999994f};
const float kMaxima[] = {0.0f, 0.5f, 1.0f, 4.0f, 1e-40f, kInf};

// Half the values spread evenly in log2 from 2^-12 to 2^6 times the maximum (where the curve
// bends), half random bit patterns of every sign, size and kind.
float randomValue(std::mt19937& random, float maximum) {
    if (random() % 2 == 0) return floatFromBits(static_cast<std::uint32_t>(random()));
    const double scale = std::isfinite(maximum) && maximum > 0.0f ? maximum : 1.0;
    const double exponent = std::uniform_real_distribution<double>(-12.0, 6.0)(random);
    return static_cast<float>(scale * std::exp2(exponent));
}

TEST(SoftClipCurves, AMillionRandomValuesAtEverySettingAreTheLibrarys) {
    const std::int64_t blocks = 16;
    const std::size_t blockSize = 1000000 / blocks;
    for (float knee : kKnees) {
        for (float maximum : kMaxima) {
            const SoftClipCurveCall call = callFor(maximum, knee);
            const std::vector<Tally> tallies =
                compareBlocks(blocks, call, [&](std::int64_t block, std::vector<float>& x) {
                    std::mt19937 random(static_cast<unsigned>(block) * 7919u + bitsOf(knee) +
                                        bitsOf(maximum));
                    x.resize(blockSize);
                    for (float& v : x) v = randomValue(random, maximum);
                });
            for (const Tally& tally : tallies) {
                EXPECT_EQ(tally.mismatches, 0)
                    << "knee " << knee << ", maximum " << maximum << ": " << tally.first;
            }
        }
    }
}

TEST(SoftClipCurves, SpecialInputsAreTheLibrarys) {
    const float specials[] = {0.0f,
                              -0.0f,
                              -1.0f,
                              -1e-40f,
                              -kInf,
                              kInf,
                              std::numeric_limits<float>::quiet_NaN(),
                              -std::numeric_limits<float>::quiet_NaN(),
                              floatFromBits(0x7FC12345u),
                              floatFromBits(0x7F812345u),
                              floatFromBits(1u),
                              floatFromBits(0x007FFFFFu),
                              std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::max(),
                              1e-30f,
                              0.5f,
                              1.0f,
                              2.0f,
                              1e30f};
    std::vector<float> x(std::begin(specials), std::end(specials));
    // Every tail length of the last vector.
    for (std::size_t n = 1; n <= x.size(); ++n) {
        for (float knee : {0.25f, 0.5f, 0.999f}) {
            for (float maximum : {1.0f, 1e-40f, std::numeric_limits<float>::max()}) {
                const std::vector<SoftClipCurvePath> paths = runningPaths();
                std::vector<Tally> tallies(paths.size());
                compareBlock(
                    std::vector<float>(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n)),
                    callFor(maximum, knee), paths, tallies);
                for (const Tally& tally : tallies) {
                    EXPECT_EQ(tally.mismatches, 0)
                        << "knee " << knee << ", maximum " << maximum << ": " << tally.first;
                }
            }
        }
    }
}

TEST(SoftClipCurves, InPlaceTheLibrarysLanesReadTheirOwnInputs) {
    // At knee 0.999 the library's t is subnormal for x from about 0.31 to 0.33: those lanes take
    // the library, whose input must not be the result of a neighbouring lane already written.
    const SoftClipCurveCall call = callFor(1.0f, 0.999f);
    std::vector<float> x;
    for (float v = 0.25f; v < 0.4f; v += 0.0007f) x.push_back(v);
    for (SoftClipCurvePath path : runningPaths()) {
        std::vector<float> inPlace = x;
        EXPECT_GT(softClipCurves(inPlace.data(), inPlace.data(),
                                 static_cast<std::ptrdiff_t>(x.size()), call, path),
                  0);
        for (std::size_t i = 0; i < x.size(); ++i) {
            EXPECT_EQ(bitsOf(inPlace[i]),
                      bitsOf(SoftClipCurve(static_cast<double>(x[i]), call.maximum, call.shape)))
                << pathName(path) << " x " << x[i];
        }
    }
}

TEST(SoftClipCurves, RareSettingsAreLeftToTheLibrary) {
    const float maxima[] = {0.0f, -1.0f, kInf, std::numeric_limits<float>::quiet_NaN()};
    for (float maximum : maxima) EXPECT_FALSE(callFor(maximum, 0.5f).lanes) << maximum;
    const float knees[] = {
        0.0f, -0.0f, -0.5f, 1.0f, 1.5f, 1e-7f, std::numeric_limits<float>::quiet_NaN()};
    for (float knee : knees) EXPECT_FALSE(callFor(1.0f, knee).lanes) << knee;
    EXPECT_TRUE(callFor(1e-40f, 0.99999994f).lanes);
    EXPECT_TRUE(callFor(4.0f, 0.001f).lanes);
}

}  // namespace
}  // namespace zqf
