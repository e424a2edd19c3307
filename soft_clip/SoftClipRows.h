// The soft clip's rows that run the vector curve (every mode at 32 bits, the measured modes at 8
// and 16 bits), for any lane type of SimdSse2.h or SimdAvx2.h: a kernel instantiates them with the
// widest lanes its translation unit is built for. Each row works chunk by chunk, so that a chunk's
// pixels, measures and curve values stay in L1 between its passes.
#pragma once

#include "ColorMeasure.h"
#include "LaneConversion.h"
#include "MeasureMode.h"
#include "PixelConversion.h"
#include "SoftClipLanes.h"
#include "SoftClipPixel.h"
#include "SoftClipSettings.h"

#include <xmmintrin.h>

#include <cstddef>

namespace zqf {

namespace soft_clip_rows {

// Pixels per pass of a row.
const std::ptrdiff_t kChunk = 64;

template <class Pixel>
void softClipPixels(const Pixel* in, Pixel* out, std::ptrdiff_t count, const SoftClipSettings& s) {
    for (std::ptrdiff_t x = 0; x < count; ++x) {
        WorkingPixel w = toWorking(in[x]);
        SoftClipPixel(w.alpha, w.red, w.green, w.blue, s.measureMode, s.maximum, s.shape);
        fromWorking(w, out[x]);
    }
}

// The cache lines of the chunk after this one, in and out, asked for before the curve's long
// stretch of arithmetic on this one: memory then streams while the curve computes instead of
// stalling the next chunk's first pass.
template <class Pixel>
void prefetchNextChunk(const Pixel* in, const Pixel* out, std::ptrdiff_t count) {
    const std::ptrdiff_t bytes = count * static_cast<std::ptrdiff_t>(sizeof(Pixel));
    const char* from = reinterpret_cast<const char*>(in);
    const char* to = reinterpret_cast<const char*>(out);
    for (std::ptrdiff_t b = 0; b < bytes; b += 64) {
        _mm_prefetch(from + b, _MM_HINT_T0);
        _mm_prefetch(to + b, _MM_HINT_T0);
    }
}

inline std::ptrdiff_t chunkAt(std::ptrdiff_t start, std::ptrdiff_t end) {
    return end - start < kChunk ? end - start : kChunk;
}

// A row in a measured mode, in three passes per chunk: the measures in vectors, the curve over
// them, then the factors and the output in vectors. The few pixels after the last whole vector go
// through SoftClipPixel.
template <class V, int Measure, class Pixel>
void measuredRow(const Pixel* in, Pixel* out, std::ptrdiff_t count, const SoftClipSettings& s) {
    using F = typename V::F;
    const std::ptrdiff_t whole = count - count % V::kWidth;
    float measures[kChunk];
    float curves[kChunk];
    for (std::ptrdiff_t start = 0; start < whole; start += kChunk) {
        const std::ptrdiff_t n = chunkAt(start, whole);
        for (std::ptrdiff_t i = 0; i < n; i += V::kWidth) {
            F a, r, g, b;
            loadWorking<V>(in + start + i, a, r, g, b);
            V::storeLanes(measures + i, colorMeasureLanes<V, Measure>(r, g, b, kSoftClipLuma));
        }
        prefetchNextChunk(in + start + n, out + start + n, chunkAt(start + n, whole));
        softClipCurves(measures, curves, n, s.curve, s.path);
        for (std::ptrdiff_t i = 0; i < n; i += V::kWidth) {
            F a, r, g, b;
            loadWorking<V>(in + start + i, a, r, g, b);
            softClipScaleLanes<V>(r, g, b, V::loadLanes(measures + i), V::loadLanes(curves + i));
            storeWorking<V>(out + start + i, a, r, g, b, false);
        }
    }
    softClipPixels(in + whole, out + whole, count - whole, s);
}

// "RGB": a chunk's red, green and blue side by side through the curve, alpha as it came. The few
// pixels after the last whole vector go through SoftClipPixel.
template <class V, class Pixel>
void rgbRow(const Pixel* in, Pixel* out, std::ptrdiff_t count, const SoftClipSettings& s) {
    using F = typename V::F;
    const std::ptrdiff_t whole = count - count % V::kWidth;
    float channels[3 * kChunk];
    for (std::ptrdiff_t start = 0; start < whole; start += kChunk) {
        const std::ptrdiff_t n = chunkAt(start, whole);
        for (std::ptrdiff_t i = 0; i < n; i += V::kWidth) {
            F a, r, g, b;
            loadWorking<V>(in + start + i, a, r, g, b);
            V::storeLanes(channels + i, r);
            V::storeLanes(channels + n + i, g);
            V::storeLanes(channels + 2 * n + i, b);
        }
        prefetchNextChunk(in + start + n, out + start + n, chunkAt(start + n, whole));
        softClipCurves(channels, channels, 3 * n, s.curve, s.path);
        for (std::ptrdiff_t i = 0; i < n; i += V::kWidth) {
            F a, r, g, b;
            loadWorking<V>(in + start + i, a, r, g, b);
            storeWorking<V>(out + start + i, a, V::loadLanes(channels + i),
                            V::loadLanes(channels + n + i), V::loadLanes(channels + 2 * n + i),
                            false);
        }
    }
    softClipPixels(in + whole, out + whole, count - whole, s);
}

// One row in the settings' mode.
template <class V, class Pixel>
void curveRow(const Pixel* in, Pixel* out, std::ptrdiff_t count, const SoftClipSettings& s) {
    switch (s.measureMode) {
    case MEASURE_LIGHTNESS:
        return measuredRow<V, MEASURE_LIGHTNESS>(in, out, count, s);
    case MEASURE_LUMA:
        return measuredRow<V, MEASURE_LUMA>(in, out, count, s);
    case MEASURE_RGB:
        return rgbRow<V>(in, out, count, s);
    case MEASURE_VALUE:
        return measuredRow<V, MEASURE_VALUE>(in, out, count, s);
    default:
        // Any other mode passes the pixel through.
        return softClipPixels(in, out, count, s);
    }
}

}  // namespace soft_clip_rows

}  // namespace zqf
