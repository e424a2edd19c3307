// Built with -mavx512vbmi and -mavx512bw: only this file's byte look-up lives here, so the linker
// can never pick its code for a function another path calls.
//
// Every byte of sixteen 8-bit pixels through the table of results at once. A two-register byte
// permute looks up 128 entries by an index's low seven bits, so two of them cover the table's
// halves and the index's top bit picks between them; alpha's byte is then put back, as its round
// trip gives every 8-bit value back. Four instructions for sixteen pixels, where AVX2's shuffles
// of 16-byte rows (SoftClipTableRowsAvx2.cpp) take 47 for eight.
#include "SoftClipByteRowsVbmi.h"

#include <immintrin.h>

namespace zqf {

namespace {

// Alpha's byte in each pixel's 32-bit word, as a mask over the 64 bytes of sixteen pixels.
__mmask64 alphaBytes(const ArgbPixel8*) { return 0x1111111111111111ull; }
__mmask64 alphaBytes(const RgbaPixel8*) { return 0x8888888888888888ull; }

template <class Pixel>
std::ptrdiff_t rgbBytes(const Pixel* in, Pixel* out, std::ptrdiff_t count,
                        const std::uint16_t* results) {
    alignas(64) std::uint8_t bytes[256];
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<std::uint8_t>(results[i]);
    const __m512i first = _mm512_load_si512(bytes);
    const __m512i second = _mm512_load_si512(bytes + 64);
    const __m512i third = _mm512_load_si512(bytes + 128);
    const __m512i fourth = _mm512_load_si512(bytes + 192);
    const __mmask64 alpha = alphaBytes(in);
    const std::ptrdiff_t width = 16;
    std::ptrdiff_t x = 0;
    for (; count - x >= width; x += width) {
        const __m512i pixels = _mm512_loadu_si512(in + x);
        const __m512i lower = _mm512_permutex2var_epi8(first, pixels, second);
        const __m512i upper = _mm512_permutex2var_epi8(third, pixels, fourth);
        const __m512i entries = _mm512_mask_blend_epi8(_mm512_movepi8_mask(pixels), lower, upper);
        _mm512_storeu_si512(out + x, _mm512_mask_blend_epi8(alpha, entries, pixels));
    }
    return x;
}

}  // namespace

std::ptrdiff_t softClipRgbBytesVbmi(const ArgbPixel8* in, ArgbPixel8* out, std::ptrdiff_t count,
                                    const std::uint16_t* results) {
    return rgbBytes(in, out, count, results);
}

std::ptrdiff_t softClipRgbBytesVbmi(const RgbaPixel8* in, RgbaPixel8* out, std::ptrdiff_t count,
                                    const std::uint16_t* results) {
    return rgbBytes(in, out, count, results);
}

}  // namespace zqf
