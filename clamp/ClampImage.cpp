#include "ClampImage.h"

#include "ClampLanes.h"
#include "ClampPixel.h"
#include "FormatDispatch.h"
#include "ImageRows.h"
#include "SimdSse2.h"
#include "StreamingStores.h"
#include "WideLanes.h"

#ifdef ZQF_AVX2_PATH
#include "ClampKernelAvx2.h"
#endif
#ifdef ZQF_AVX512_PATH
#include "ClampKernelAvx512.h"
#endif

#include <cstddef>
#include <cstdint>

namespace zqf {

namespace {

// A pixel no limit applies to: its round trip through the working float gives back every channel
// value of every format but the alpha-first 16-bit one, whose values above 32768 become 32768.
template <class Pixel>
Pixel untouchedPixel(const Pixel& p) {
    return p;
}

std::uint16_t untouchedChannel16(std::uint16_t c) { return c < kMaxChannel16 ? c : kMaxChannel16; }

ArgbPixel16 untouchedPixel(const ArgbPixel16& p) {
    const ArgbPixel16 q = {untouchedChannel16(p.alpha), untouchedChannel16(p.red),
                           untouchedChannel16(p.green), untouchedChannel16(p.blue)};
    return q;
}

// Pixel by pixel; the channels of a clamp that is off are carried over without the float work.
template <class Pixel>
void clampPixels(const Pixel* in, Pixel* out, std::ptrdiff_t count, const ClampSettings& s) {
    for (std::ptrdiff_t x = 0; x < count; ++x) {
        const Pixel p = in[x];
        Pixel q = untouchedPixel(p);
        if (s.colorEnabled || s.alphaEnabled) {
            WorkingPixel w = toWorking(p);
            ClampPixel(w.alpha, w.red, w.green, w.blue, s.colorEnabled, s.measureMode, s.rgbMin,
                       s.rgbMax, s.alphaEnabled, s.alphaMin, s.alphaMax);
            Pixel clamped;
            fromWorking(w, clamped);
            if (s.colorEnabled) {
                q.red = clamped.red;
                q.green = clamped.green;
                q.blue = clamped.blue;
            }
            if (s.alphaEnabled) q.alpha = clamped.alpha;
        }
        out[x] = q;
    }
}

// The wider unit's whole vectors first, then SSE2's, then pixel by pixel for the last few. A row
// written with streaming stores starts pixel by pixel up to the first aligned address.
template <class Pixel>
void clampRow(const Pixel* in, Pixel* out, std::ptrdiff_t count, const ClampSettings& s, bool wide,
              bool stream) {
    std::ptrdiff_t x = pixelsBeforeStreaming(out, sizeof(Pixel), count, stream);
    clampPixels(in, out, x, s);
#ifdef ZQF_AVX2_PATH
    if (wide) x += clampVectorsAvx2(in + x, out + x, count - x, s, stream);
#else
    (void)wide;
#endif
    x += clampVectorRun<Sse2Lanes>(in + x, out + x, count - x, s, stream);
    clampPixels(in + x, out + x, count - x, s);
}

// The clamp's rows for renderInFormat: every row of rect in the pixel type's own path, or a
// chunk of working pixels of a format without one.
struct ClampByFormat {
    const ClampSettings& s;
    bool wide;

    template <class Pixel>
    void rows(Bounds rect, const ImageView& input, const ImageView& output) const {
        const bool stream = streamsBand(rect, output.rowBytes);
        auto row = [&](const Pixel* in, Pixel* out, std::ptrdiff_t width) {
            clampRow(in, out, width, s, wide, stream);
        };
        forEachRow<Pixel>(rect, input, output, row);
        // Streaming stores are ordered with the band's end, so the pixels are in memory before
        // the worker reports the band done.
        if (stream) _mm_sfence();
    }

    void workingRow(const RgbaPixelFloat* in, RgbaPixelFloat* out, std::ptrdiff_t count) const {
        clampRow(in, out, count, s, wide, false);
    }
};

}  // namespace

void clampImage(Bounds rect, const ImageView& input, const ImageView& output,
                const ClampSettings& s) {
    renderInFormat(rect, input, output, ClampByFormat{s, avx2Available()});
}

// AVX-512's sixteens, then AVX2's eights for the pixels left (all of them where a row that
// streams does not start on the 64-byte line AVX-512's streaming stores need).
bool clampComposite(const RgbaPixelFloat* stored, const float* weight, RgbaPixelFloat* out,
                    std::ptrdiff_t count, Recombination way, const ClampSettings& s) {
#ifdef ZQF_AVX2_PATH
    if (!avx2Available()) return false;
    std::ptrdiff_t i = 0;
#ifdef ZQF_AVX512_PATH
    if (avx512Available() && widestStoresFit(out, way)) {
        i = clampCompositeAvx512(stored, weight, out, count, way, s);
    }
#endif
    clampCompositeAvx2(stored + i, weight ? weight + i : weight, out + i, count - i, way, s);
    return true;
#else
    (void)stored, (void)weight, (void)out, (void)count, (void)way, (void)s;
    return false;
#endif
}

}  // namespace zqf
