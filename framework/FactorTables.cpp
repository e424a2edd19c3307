#include "FactorTables.h"

#include "KeptTables.h"
#include "PixelConversion.h"
#include "StreamingStores.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "WideLanes.h"

#ifdef ZQF_AVX2_PATH
#include "FactorTablesAvx2.h"
#endif
#ifdef ZQF_AVX512_PATH
#include "FactorTablesAvx512.h"
#endif

namespace zqf {

namespace {

const int kFactorKind = 16;

// Where the table of a depth is kept, by the pair tables' (PairRows' kinds) and apart from them.
int kindOf(int bitDepth) { return kFactorKind + (bitDepth == 16 ? 1 : 0); }

// How many factors a table holds.
std::size_t entriesOf(int bitDepth, bool premultiplied) {
    return bitDepth == 16 || premultiplied ? 256 * 256 : 256;
}

// The straight colour's largest channel for entry j of the table.
float largestOf(std::size_t j, int bitDepth, bool premultiplied) {
    if (bitDepth == 16) return workingFromFullRange16(static_cast<std::uint16_t>(j));
    const float m = workingFromChannel8(static_cast<std::uint8_t>(j % 256));
    return premultiplied ? m / workingFromChannel8(static_cast<std::uint8_t>(j / 256)) : m;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The effect renders (m, p, 0, 1) for each largest value m, p the largest power of two no greater
// than m: green comes out p times the factor, exactly, and so gives the factor. Red must come out m
// times it, blue 0 and alpha 1, else the effect's render is not the product it says it is.
std::shared_ptr<const FactorTable> measured(const EffectCore& core, const double* values,
                                            int bitDepth, bool premultiplied) {
    const std::size_t entries = entriesOf(bitDepth, premultiplied);
    const std::size_t rows = entries / 256;
    std::vector<RgbaPixelFloat> probe(entries), result(entries);
    for (std::size_t j = 0; j < probe.size(); ++j) {
        // Without alpha there is no straight colour, and the entry is never read.
        const float m = premultiplied && j < 256 ? 0.0f : largestOf(j, bitDepth, premultiplied);
        probe[j] = {m, m > 0.0f ? std::ldexp(1.0f, std::ilogb(m)) : 0.0f, 0.0f, 1.0f};
    }
    const PixelFormat rgbaFloat = {ChannelOrder::Rgba, 32, 1};
    const std::ptrdiff_t rowBytes = 256 * sizeof(RgbaPixelFloat);
    const ImageView in = {probe.data(), rowBytes, 0, 0, rgbaFloat};
    const ImageView out = {result.data(), rowBytes, 0, 0, rgbaFloat};
    core.render({0, 0, 255, static_cast<std::int32_t>(rows) - 1}, in, out, values);

    auto table = std::make_shared<FactorTable>();
    table->premultiplied = premultiplied;
    table->results = false;
    for (std::size_t j = 0; j < probe.size(); ++j) {
        const RgbaPixelFloat& p = probe[j];
        const RgbaPixelFloat& r = result[j];
        const float k = p.green > 0.0f ? r.green / p.green : 1.0f;
        if (!sameBits(r.red, p.red * k) || !sameBits(r.green, p.green * k) ||
            !sameBits(r.blue, 0.0f) || !sameBits(r.alpha, 1.0f)) {
            return nullptr;
        }
        table->factor[j] = k;
    }
    return table;
}

// The effect renders (w, w, w, w) for the working value w of every 16-bit channel value: red, green
// and blue must come out alike and alpha as it went in, else its channels do not go through one
// function and its alpha is not left.
std::shared_ptr<const FactorTable> measuredResults(const EffectCore& core, const double* values) {
    std::vector<RgbaPixelFloat> probe(256 * 256), result(256 * 256);
    for (std::size_t j = 0; j < probe.size(); ++j) {
        const float w = workingFromFullRange16(static_cast<std::uint16_t>(j));
        probe[j] = {w, w, w, w};
    }
    const PixelFormat rgbaFloat = {ChannelOrder::Rgba, 32, 1};
    const std::ptrdiff_t rowBytes = 256 * sizeof(RgbaPixelFloat);
    const ImageView in = {probe.data(), rowBytes, 0, 0, rgbaFloat};
    const ImageView out = {result.data(), rowBytes, 0, 0, rgbaFloat};
    core.render({0, 0, 255, 255}, in, out, values);

    auto table = std::make_shared<FactorTable>();
    table->premultiplied = false;
    table->results = true;
    for (std::size_t j = 0; j < probe.size(); ++j) {
        const RgbaPixelFloat& r = result[j];
        if (!sameBits(r.red, r.green) || !sameBits(r.red, r.blue) ||
            !sameBits(r.alpha, probe[j].alpha)) {
            return nullptr;
        }
        table->factor[j] = r.red;
    }
    return table;
}

bool byLargest(const EffectCore& core, const double* values) {
    return core.scalesByLargest && core.scalesByLargest(values);
}

// 16-bit straight colour of an effect that works its channels apart.
bool byResults(const EffectCore& core, const double* values, const Composite& composite,
               int bitDepth) {
    return bitDepth == 16 && !composite.premultiplied && !byLargest(core, values) &&
           core.channelsApart && core.channelsApart(values);
}

}  // namespace

bool factorsServe(const EffectCore& core, const double* values, const Composite& composite,
                  const PixelFormat& format) {
    const bool depth = format.bitDepth == 8 || (format.bitDepth == 16 && !composite.premultiplied);
    return format.order == ChannelOrder::Rgba && depth &&
           (byLargest(core, values) || byResults(core, values, composite, format.bitDepth));
}

std::shared_ptr<const FactorTable> factorTable(const EffectCore& core, const double* values,
                                               const Composite& composite, int bitDepth,
                                               bool build) {
    // The factors are the effect's alone: every mix and mask shares them.
    const bool results = byResults(core, values, composite, bitDepth);
    TableKey key = {&core, std::vector<double>(values, values + core.paramCount),
                    0.0f,  composite.premultiplied,
                    false, kindOf(bitDepth) + (results ? 2 : 0)};
    std::shared_ptr<const void> kept = keptTable(key);
    if (kept) return std::static_pointer_cast<const FactorTable>(kept);
    if (!build) return nullptr;
    std::shared_ptr<const FactorTable> table =
        results ? measuredResults(core, values)
                : measured(core, values, bitDepth, composite.premultiplied);
    if (table) keepTable(std::move(key), table);
    return table;
}

bool roundsToNearest() { return (_mm_getcsr() & _MM_ROUND_MASK) == _MM_ROUND_NEAREST; }

namespace {

// stored + (effect - stored) x weight; the effect at 1 and beyond, the stored value at 0, below
// and at NaN.
float blended(float stored, float effect, float weight) {
    if (weight >= 1.0f) return effect;
    return weight > 0.0f ? stored + (effect - stored) * weight : stored;
}

// The pixels from i on one by one.
void scalePixels(const FactorTable& table, const std::uint8_t* from, const float* weights,
                 std::uint8_t* to, std::ptrdiff_t i, std::ptrdiff_t count) {
    for (; i < count; ++i) {
        const std::uint8_t* p = from + 4 * i;
        float s[4];
        for (int c = 0; c < 4; ++c) s[c] = workingFromChannel8(p[c]);
        float e[4] = {s[0], s[1], s[2], s[3]};
        const int largest = std::max(std::max(p[0], p[1]), p[2]);
        if (!table.premultiplied) {
            for (int c = 0; c < 3; ++c) e[c] = s[c] * table.factor[largest];
        } else if (p[3] != 0) {
            // Divided by alpha, scaled, multiplied by alpha again; a channel the effect keeps
            // keeps its stored value.
            const float k = table.factor[p[3] * 256 + largest];
            for (int c = 0; c < 3; ++c) {
                const float q = s[c] / s[3];
                const float effect = q * k;
                e[c] = effect == q ? s[c] : effect * s[3];
            }
        }
        for (int c = 0; c < 4; ++c) {
            to[4 * i + c] = channel8FromWorking(weights ? blended(s[c], e[c], weights[i]) : e[c]);
        }
    }
}

void scalePixels(const FactorTable& table, const std::uint16_t* from, const float* weights,
                 std::uint16_t* to, std::ptrdiff_t i, std::ptrdiff_t count) {
    for (; i < count; ++i) {
        const std::uint16_t* p = from + 4 * i;
        const float k = table.results ? 0.0f : table.factor[std::max(std::max(p[0], p[1]), p[2])];
        for (int c = 0; c < 4; ++c) {
            const float s = workingFromFullRange16(p[c]);
            const float e = c == 3 ? s : table.results ? table.factor[p[c]] : s * k;
            to[4 * i + c] = fullRange16FromWorking(weights ? blended(s, e, weights[i]) : e);
        }
    }
}

// count pixels in the widest lanes the processor has, AVX-512's written with streaming stores
// where stream is set (to then lies on a 64-byte line), and the last ones one by one.
template <class Sample>
void scaleRun(const FactorTable& table, const Sample* from, const float* weights, Sample* to,
              std::ptrdiff_t count, bool stream) {
    std::ptrdiff_t i = 0;
#ifdef ZQF_AVX512_PATH
    if (avx512Available()) i = scaleByFactorsAvx512(table, from, weights, to, count, stream);
#else
    (void)stream;
#endif
#ifdef ZQF_AVX2_PATH
    if (avx2Available()) {
        i += scaleByFactorsAvx2(table, from + 4 * i, weights ? weights + i : nullptr, to + 4 * i,
                                count - i);
    }
#endif
    scalePixels(table, from, weights, to, i, count);
}

// The pixels before to reaches a 64-byte line go through the caches.
template <class Sample>
void scaleAll(const FactorTable& table, const Sample* from, const float* weights, Sample* to,
              std::ptrdiff_t count, bool stream) {
    const std::ptrdiff_t lead = pixelsBeforeStreaming(to, 4 * sizeof(Sample), count, stream, 64);
    scaleRun(table, from, weights, to, lead, false);
    scaleRun(table, from + 4 * lead, weights ? weights + lead : nullptr, to + 4 * lead,
             count - lead, stream);
}

}  // namespace

void scaleByFactors(const FactorTable& table, const std::uint8_t* from, const float* weights,
                    std::uint8_t* to, std::ptrdiff_t count, bool stream) {
    scaleAll(table, from, weights, to, count, stream);
}

void scaleByFactors(const FactorTable& table, const std::uint16_t* from, const float* weights,
                    std::uint16_t* to, std::ptrdiff_t count, bool stream) {
    scaleAll(table, from, weights, to, count, stream);
}

}  // namespace zqf
