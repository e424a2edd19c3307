#include "SoftClipImage.h"

#include "ColorMeasure.h"
#include "DefaultFloatEnvironment.h"
#include "FormatDispatch.h"
#include "ImageRows.h"
#include "LaneConversion.h"
#include "MeasureMode.h"
#include "PixelConversion.h"
#include "SimdSse2.h"
#include "SoftClipCurve.h"
#include "SoftClipCurves.h"
#include "SoftClipLanes.h"
#include "SoftClipPixel.h"
#include "SoftClipRows.h"
#include "SoftClipSettings.h"
#include "SoftClipTableRows.h"
#include "StreamingStores.h"
#include "WideLanes.h"
#ifdef ZQF_AVX2_PATH
#include "SoftClipRowsAvx2.h"
#include "SoftClipTableRowsAvx2.h"
#endif
#ifdef ZQF_AVX512_PATH
#include "SoftClipTableRowsAvx512.h"
#endif
#ifdef ZQF_AVX512_VBMI_PATH
#include "SoftClipByteRowsVbmi.h"
#endif

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

namespace zqf {

namespace {

using Lanes = Sse2Lanes;
using soft_clip_rows::softClipPixels;

// A row of the curve in the widest lanes this build and processor have.
template <class Pixel>
void softClipRow(const Pixel* in, Pixel* out, std::ptrdiff_t count, const SoftClipSettings& s) {
#ifdef ZQF_AVX2_PATH
    if (s.avx2Rows) return softClipCurveRowAvx2(in, out, count, s);
#endif
    soft_clip_rows::curveRow<Lanes>(in, out, count, s);
}

// ---- 8 and 16 bits: a channel takes at most 256 or 32769 values, each evaluated once per call
// ----

std::int32_t fullChannel(const ArgbPixel8*) { return kMaxChannel8; }
std::int32_t fullChannel(const ArgbPixel16*) { return kMaxChannel16; }
std::int32_t fullChannel(const RgbaPixel8*) { return kMaxChannel8; }
std::int32_t fullChannel(const RgbaPixel16*) { return kFullRange16; }

float workingFromChannel(std::int32_t c, const ArgbPixel8*) {
    return workingFromChannel8(static_cast<std::uint8_t>(c));
}
float workingFromChannel(std::int32_t c, const ArgbPixel16*) {
    return workingFromChannel16(static_cast<std::uint16_t>(c));
}
float workingFromChannel(std::int32_t c, const RgbaPixel8*) {
    return workingFromChannel8(static_cast<std::uint8_t>(c));
}
float workingFromChannel(std::int32_t c, const RgbaPixel16*) {
    return workingFromFullRange16(static_cast<std::uint16_t>(c));
}

std::uint8_t channelFromWorking(float x, const ArgbPixel8*) { return channel8FromWorking(x); }
std::uint16_t channelFromWorking(float x, const ArgbPixel16*) { return channel16FromWorking(x); }
std::uint8_t channelFromWorking(float x, const RgbaPixel8*) { return channel8FromWorking(x); }
std::uint16_t channelFromWorking(float x, const RgbaPixel16*) { return fullRange16FromWorking(x); }

template <class Pixel>
using ChannelOf = decltype(Pixel::red);

// "RGB" by the table, pixel by pixel: each channel value's result looked up; alpha takes its round
// trip, and a pixel with a colour channel above full scale goes through SoftClipPixel.
template <class Pixel>
void tablePixels(const Pixel* in, Pixel* out, std::ptrdiff_t count, const std::uint16_t* results,
                 const SoftClipSettings& s) {
    using Channel = ChannelOf<Pixel>;
    const std::int32_t full = fullChannel(in);
    for (std::ptrdiff_t x = 0; x < count; ++x) {
        const Pixel p = in[x];
        if (p.red > full || p.green > full || p.blue > full) {
            softClipPixels(in + x, out + x, 1, s);
            continue;
        }
        Pixel q;
        q.alpha = static_cast<Channel>(p.alpha < full ? p.alpha : full);
        q.red = static_cast<Channel>(results[p.red]);
        q.green = static_cast<Channel>(results[p.green]);
        q.blue = static_cast<Channel>(results[p.blue]);
        out[x] = q;
    }
}

// "Value" by the table, pixel by pixel: the factor c / d looked up by the largest channel value,
// whose working value the measure is, and each channel's working value times it; alpha takes its
// round trip, and a pixel with a colour channel above full scale goes through SoftClipPixel.
template <class Pixel>
void tablePixels(const Pixel* in, Pixel* out, std::ptrdiff_t count, const float* factors,
                 const SoftClipSettings& s) {
    using Channel = ChannelOf<Pixel>;
    const std::int32_t full = fullChannel(in);
    for (std::ptrdiff_t x = 0; x < count; ++x) {
        const Pixel p = in[x];
        const std::int32_t largest = p.red > p.green ? (p.red > p.blue ? p.red : p.blue)
                                                     : (p.green > p.blue ? p.green : p.blue);
        if (largest > full) {
            softClipPixels(in + x, out + x, 1, s);
            continue;
        }
        const float k = factors[largest];
        Pixel q;
        q.alpha = static_cast<Channel>(p.alpha < full ? p.alpha : full);
        q.red = channelFromWorking(workingFromChannel(p.red, in) * k, in);
        q.green = channelFromWorking(workingFromChannel(p.green, in) * k, in);
        q.blue = channelFromWorking(workingFromChannel(p.blue, in) * k, in);
        out[x] = q;
    }
}

// The vector runs of SoftClipTableRows.h in the lanes the settings choose. "Value" writes with
// streaming stores where asked; "RGB" always through the caches, since its look-ups rather than
// memory set its pace.
template <class Pixel>
std::ptrdiff_t tableVectors(const Pixel* in, Pixel* out, std::ptrdiff_t count,
                            const std::uint16_t* results, const SoftClipSettings& s, bool) {
#ifdef ZQF_AVX512_VBMI_PATH
    if constexpr (sizeof(Pixel) == 4) {
        if (s.byteRowsVbmi) return softClipRgbBytesVbmi(in, out, count, results);
    }
#endif
#ifdef ZQF_AVX2_PATH
    if (s.avx2Rows) return softClipRgbVectorsAvx2(in, out, count, results);
#else
    (void)s;
#endif
    return softClipRgbVectors<Lanes>(in, out, count, results);
}

template <class Pixel>
std::ptrdiff_t tableVectors(const Pixel* in, Pixel* out, std::ptrdiff_t count, const float* factors,
                            const SoftClipSettings& s, bool stream) {
#ifdef ZQF_AVX512_PATH
    if (s.avx512Rows) return softClipValueVectorsAvx512(in, out, count, factors, stream);
#endif
#ifdef ZQF_AVX2_PATH
    if (s.avx2Rows) return softClipValueVectorsAvx2(in, out, count, factors, stream);
#else
    (void)s;
#endif
    return softClipValueVectors<Lanes>(in, out, count, factors, stream);
}

// Pixels the scalar rule takes where the vectors stop: a whole vector of the widest lanes, so
// that a vector holding a channel above full scale is passed over at once.
const std::ptrdiff_t kPixelsAfterStop = 16;

// A row of a table mode: vectors as far as they go, then a few pixels by the scalar rule, until
// the row is done. A row written with streaming stores starts by the scalar rule up to the first
// 64-byte boundary, where the vectors of every lane type are aligned for them.
template <class Pixel, class Table>
void softClipTableRow(const Pixel* in, Pixel* out, std::ptrdiff_t count, const Table* table,
                      const SoftClipSettings& s, bool stream) {
    std::ptrdiff_t x = pixelsBeforeStreaming(out, sizeof(Pixel), count, stream, 64);
    tablePixels(in, out, x, table, s);
    while (x < count) {
        x += tableVectors(in + x, out + x, count - x, table, s, stream);
        const std::ptrdiff_t n = count - x < kPixelsAfterStop ? count - x : kPixelsAfterStop;
        tablePixels(in + x, out + x, n, table, s);
        x += n;
    }
}

// Every row of the band through softClipRow.
template <class Pixel>
void softClipBand(Bounds band, const ImageView& input, const ImageView& output,
                  const SoftClipSettings& s) {
    auto row = [&s](const Pixel* in, Pixel* out, std::ptrdiff_t width) {
        softClipRow(in, out, width, s);
    };
    forEachRow<Pixel>(band, input, output, row);
}

// Every row of the band through softClipTableRow; "Value" (a table of factors) writes a band too
// large for the caches with streaming stores where they can be had.
template <class Pixel, class Table>
void softClipTableBand(Bounds band, const ImageView& input, const ImageView& output,
                       const Table* table, const SoftClipSettings& s) {
    const bool stream = streamsBand(band, output.rowBytes) && std::is_same<Table, float>::value;
    auto row = [table, &s, stream](const Pixel* in, Pixel* out, std::ptrdiff_t width) {
        softClipTableRow(in, out, width, table, s, stream);
    };
    forEachRow<Pixel>(band, input, output, row);
    // Streaming stores are ordered with the band's end, so the pixels are in memory before the
    // worker reports the band done.
    if (stream) _mm_sfence();
}

// At 8 and 16 bits "RGB" and "Value" evaluate the curve once for every channel value in buffers of
// the call's own (128 KiB and more at 16 bits would crowd a worker thread's stack); when they
// cannot be had, the rows evaluate it pixel by pixel as at 32 bits.
template <class Pixel>
void softClipIntegerBand(Bounds band, const ImageView& input, const ImageView& output,
                         const SoftClipSettings& s) {
    const Pixel* tag = nullptr;
    const std::int32_t size = fullChannel(tag) + 1;
    const bool tabled = s.measureMode == MEASURE_RGB || s.measureMode == MEASURE_VALUE;
    std::unique_ptr<float[]> curves(tabled ? new (std::nothrow) float[size] : nullptr);
    if (!curves) return softClipBand<Pixel>(band, input, output, s);
    for (std::int32_t c = 0; c < size; ++c) curves[c] = workingFromChannel(c, tag);
    softClipCurves(curves.get(), curves.get(), size, s.curve, s.path);
    if (s.measureMode == MEASURE_VALUE) {
        for (std::int32_t c = 0; c < size; ++c) {
            const float m = workingFromChannel(c, tag);
            curves[c] = curves[c] / (m >= kDivisorFloor ? m : kDivisorFloor);
        }
        return softClipTableBand<Pixel>(band, input, output, curves.get(), s);
    }
    // One entry past full scale, which the wider lanes' look-up reads along and never uses.
    std::unique_ptr<std::uint16_t[]> results(new (std::nothrow) std::uint16_t[size + 1]);
    if (!results) return softClipBand<Pixel>(band, input, output, s);
    for (std::int32_t c = 0; c < size; ++c) results[c] = channelFromWorking(curves[c], tag);
    results[size] = 0;
    softClipTableBand<Pixel>(band, input, output, results.get(), s);
}

// The soft clip's rows for renderInFormat.
struct SoftClipByFormat {
    const SoftClipSettings& s;

    template <class Pixel>
    void rows(Bounds rect, const ImageView& input, const ImageView& output) const {
        if constexpr (kFloatPixel<Pixel>) {
            softClipBand<Pixel>(rect, input, output, s);
        } else {
            softClipIntegerBand<Pixel>(rect, input, output, s);
        }
    }

    void workingRow(const RgbaPixelFloat* in, RgbaPixelFloat* out, std::ptrdiff_t count) const {
        softClipRow(in, out, count, s);
    }
};

}  // namespace

void softClipImage(Bounds rect, const ImageView& input, const ImageView& output,
                   const SoftClipSettings& s) {
    const DefaultFloatEnvironment environment;
    renderInFormat(rect, input, output, SoftClipByFormat{s});
}

}  // namespace zqf
