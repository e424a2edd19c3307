/*
 * Finds out once per render whether pixels can pass through unchanged, then copies the leading run
 * that does. keptTest turns the effect's range and the pixel format into a KeptTest, and copyKept
 * applies it from the first pixel and reports how many pixels are done. Where an exact copy is not
 * certain the kind stays None, and copyKept then returns 0 without touching out.
 */
#include "KeptPixels.h"

#include "KeptBlocks.h"
#include "PixelConversion.h"
#include "WideLanes.h"

#ifdef ZQF_AVX2_PATH
#include "AlphaCompositeAvx2.h"
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace zqf {

using kept_blocks::copyKeptBlocks;
using kept_blocks::Sse2Blocks;

namespace {

const float kLargest = std::numeric_limits<float>::max();

}  // namespace

KeptTest keptTest(const EffectCore& core, const double* values, const Composite& composite,
                  const PixelFormat& format) {
    KeptTest t = {KeptTest::None, {}, {}};
    if (!core.keptRange) return t;
    const KeptRange r = core.keptRange(values);
    const bool alpha = format.order == ChannelOrder::Rgba;
    const bool premultiplied = composite.premultiplied && alpha;
    if (format.bitDepth != 32) {
        // The working value of white: the largest any channel has.
        const float white =
            format.bitDepth == 8 ? workingFromChannel8(255) : workingFromFullRange16(65535);
        // A premultiplied pixel's straight colour reaches 1 where colour equals alpha.
        const float colourTop = premultiplied ? std::max(white, 1.0f) : white;
        // The range must hold the whole span a channel can take, because integer values are not
        // compared with it one by one: a colour range of 0 to 0.5 leaves the kind None even for a
        // dark image.
        const bool colour = r.colorLow <= 0.0f && r.colorHigh >= colourTop;
        const bool alphaKept = !alpha || (r.alphaLow <= 0.0f && r.alphaHigh >= white);
        if (colour && alphaKept) {
            t.kind = !premultiplied         ? KeptTest::All
                     : format.bitDepth == 8 ? KeptTest::Premultiplied8
                                            : KeptTest::Premultiplied16;
        }
        return t;
    }
    if (!alpha) return t;
    // The smallest positive float as a floor keeps out alpha 0, which has no straight colour to
    // divide back to; the cap keeps out infinity.
    const float alphaLow = std::max(r.alphaLow, std::numeric_limits<float>::denorm_min());
    const float alphaHigh = std::min(r.alphaHigh, kLargest);
    if (premultiplied) {
        // Written as a negation so that a NaN limit ends in None too.
        if (!(r.colorLow <= 0.0f && r.colorHigh >= 1.0f)) return t;
        t.kind = KeptTest::PremultipliedFloat;
        std::fill(t.low, t.low + 3, 0.0f);
        std::fill(t.high, t.high + 3, kLargest);
        t.low[3] = alphaLow;
        t.high[3] = alphaHigh;
        return t;
    }
    t.kind = KeptTest::StraightFloat;
    std::fill(t.low, t.low + 3, std::max(r.colorLow, -kLargest));
    std::fill(t.high, t.high + 3, std::min(r.colorHigh, kLargest));
    // No positive floor here, as a straight pixel is not divided by its alpha: alpha 0 is kept
    // when the range includes it.
    t.low[3] = std::max(r.alphaLow, -kLargest);
    t.high[3] = alphaHigh;
    return t;
}

std::ptrdiff_t copyKept(const KeptTest& test, const void* in, void* out, std::ptrdiff_t count,
                        std::size_t pixelBytes, bool stream) {
    if (test.kind == KeptTest::None) return 0;
    const char* from = static_cast<const char*>(in);
    char* to = static_cast<char*>(out);
    const std::size_t bytes = static_cast<std::size_t>(count) * pixelBytes;
    std::size_t copied = 0;
#ifdef ZQF_AVX2_PATH
    if (avx2Available()) {
        // AVX2's streaming stores start where out reaches 32 bytes, one SSE2 block on.
        const std::size_t lead = stream && reinterpret_cast<std::uintptr_t>(to) % 32 == 16
                                     ? std::min<std::size_t>(bytes, 16)
                                     : 0;
        copied = copyKeptBlocks<Sse2Blocks>(test, from, to, lead, stream);
        // Falling short of the lead means the run ended within it, so the wider blocks must not
        // start beyond. Without a lead both are 0 and they start at once.
        if (copied == lead) {
            copied += copyKeptAvx2(test, from + copied, to + copied, bytes - copied, stream);
        }
    }
#endif
    copied += copyKeptBlocks<Sse2Blocks>(test, from + copied, to + copied, bytes - copied, stream);
    if (test.kind == KeptTest::All) {
        std::memmove(to + copied, from + copied, bytes - copied);
        return count;
    }
    // A 16-byte block holds whole pixels: 48 bytes copied at 4 bytes a pixel make 12.
    return static_cast<std::ptrdiff_t>(copied / pixelBytes);
}

}  // namespace zqf
