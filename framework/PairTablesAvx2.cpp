/*
 * Replaces pixels eight at a time by results gathered from the 65536-entry table. A pixel's mask
 * byte or its alpha gives the row, each channel's value gives the place in it, and of the entry
 * read only the bytes that channel answers for are kept and merged. Fewer than eight last pixels
 * are left untouched, and the returned count tells the caller where to go on.
 */
#include "PairTablesAvx2.h"

#include <immintrin.h>

namespace zqf {

namespace {

__m256i word(std::uint32_t w) { return _mm256_set1_epi32(static_cast<int>(w)); }

// The entries of the eight pixels' channel at shift, masked to that channel's byte.
__m256i looked(const int* entries, __m256i row, __m256i p, int shift) {
    const __m256i channel =
        _mm256_and_si256(_mm256_srl_epi32(p, _mm_cvtsi32_si128(shift)), word(0xFF));
    // The index is row * 256 + channel: row 2 and channel 5 read entry 517.
    const __m256i entry = _mm256_i32gather_epi32(entries, _mm256_add_epi32(row, channel), 4);
    return _mm256_and_si256(entry, word(0xFFu << shift));
}

template <bool ByMask>
std::ptrdiff_t lookUp(const PairTable& table, const char* in, const std::uint8_t* rows, char* out,
                      std::ptrdiff_t count) {
    const int* entries = reinterpret_cast<const int*>(table.entry);
    std::ptrdiff_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * i));
        const __m256i key =
            ByMask
                ? _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows + i)))
                : _mm256_srli_epi32(p, 24);
        const __m256i row = _mm256_slli_epi32(key, 8);
        __m256i q = _mm256_or_si256(looked(entries, row, p, 8), looked(entries, row, p, 16));
        if (ByMask) {
            // A kept alpha is copied from the pixel, which saves the fourth gather.
            const __m256i alpha = table.alphaKept ? _mm256_and_si256(p, word(0xFF000000u))
                                                  : looked(entries, row, p, 24);
            q = _mm256_or_si256(q, _mm256_or_si256(looked(entries, row, p, 0), alpha));
        } else {
            // Alpha's result depends on alpha alone: red's entry holds it as well.
            const __m256i red = _mm256_add_epi32(row, _mm256_and_si256(p, word(0xFF)));
            // At alpha 128, red 10 reads entry 32778, whose lowest byte is red's result and
            // highest byte alpha's.
            q = _mm256_or_si256(
                q, _mm256_and_si256(_mm256_i32gather_epi32(entries, red, 4), word(0xFF0000FFu)));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * i), q);
    }
    return i;
}

}  // namespace

std::ptrdiff_t lookUpPairsAvx2(const PairTable& table, const char* in, const std::uint8_t* rows,
                               char* out, std::ptrdiff_t count) {
    return rows ? lookUp<true>(table, in, rows, out, count)
                : lookUp<false>(table, in, rows, out, count);
}

}  // namespace zqf
