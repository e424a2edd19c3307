#include "ChunkConversionAvx512.h"

#include "PixelConversion.h"

#include <immintrin.h>

namespace zqf {

namespace {

void put(RgbaPixelFloat* w, __m512i channels, float toWorking) {
    _mm512_storeu_ps(&w->red,
                     _mm512_mul_ps(_mm512_cvtepi32_ps(channels), _mm512_set1_ps(toWorking)));
}

// v = x * white + 0.5, 0 where v <= 0 or NaN (maxps answers its second operand for a NaN), white
// where v >= white, else v with its fraction cut off.
__m512i rounded(const RgbaPixelFloat* w, float white) {
    const __m512 x = _mm512_loadu_ps(&w->red);
    const __m512 v = _mm512_add_ps(_mm512_mul_ps(x, _mm512_set1_ps(white)), _mm512_set1_ps(0.5f));
    return _mm512_cvttps_epi32(
        _mm512_min_ps(_mm512_max_ps(v, _mm512_setzero_ps()), _mm512_set1_ps(white)));
}

}  // namespace

std::ptrdiff_t enterChunkAvx512(const std::uint8_t* in, RgbaPixelFloat* w, std::ptrdiff_t n) {
    std::ptrdiff_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * i));
        put(w + i, _mm512_cvtepu8_epi32(bytes), kChannel8ToWorking);
    }
    return i;
}

std::ptrdiff_t enterChunkAvx512(const std::uint16_t* in, RgbaPixelFloat* w, std::ptrdiff_t n) {
    std::ptrdiff_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256i shorts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * i));
        put(w + i, _mm512_cvtepu16_epi32(shorts), kFullRange16ToWorking);
    }
    return i;
}

// The rounded lanes lie within 0 to white: the narrowing stores never saturate.
std::ptrdiff_t leaveChunkAvx512(const RgbaPixelFloat* w, std::uint8_t* out, std::ptrdiff_t n) {
    std::ptrdiff_t i = 0;
    for (; i + 4 <= n; i += 4) {
        _mm512_mask_cvtusepi32_storeu_epi8(out + 4 * i, 0xFFFF, rounded(w + i, 255.0f));
    }
    return i;
}

std::ptrdiff_t leaveChunkAvx512(const RgbaPixelFloat* w, std::uint16_t* out, std::ptrdiff_t n) {
    std::ptrdiff_t i = 0;
    for (; i + 4 <= n; i += 4) {
        _mm512_mask_cvtusepi32_storeu_epi16(out + 4 * i, 0xFFFF, rounded(w + i, 65535.0f));
    }
    return i;
}

}  // namespace zqf
