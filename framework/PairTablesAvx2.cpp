#include "PairTablesAvx2.h"

#include <immintrin.h>

namespace zqf {

std::ptrdiff_t lookUpPairsAvx2(const PairTable& table, const char* in, char* out,
                               std::ptrdiff_t count) {
    const int* entries = reinterpret_cast<const int*>(table.entry);
    const __m256i byte = _mm256_set1_epi32(0xFF);
    std::ptrdiff_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * i));
        const __m256i row = _mm256_slli_epi32(_mm256_srli_epi32(p, 24), 8);
        const __m256i red = _mm256_add_epi32(row, _mm256_and_si256(p, byte));
        const __m256i green =
            _mm256_add_epi32(row, _mm256_and_si256(_mm256_srli_epi32(p, 8), byte));
        const __m256i blue =
            _mm256_add_epi32(row, _mm256_and_si256(_mm256_srli_epi32(p, 16), byte));
        // Alpha's result depends on alpha alone: red's entry holds it as well.
        const __m256i q = _mm256_or_si256(
            _mm256_and_si256(_mm256_i32gather_epi32(entries, red, 4),
                             _mm256_set1_epi32(static_cast<int>(0xFF0000FFu))),
            _mm256_or_si256(_mm256_and_si256(_mm256_i32gather_epi32(entries, green, 4),
                                             _mm256_set1_epi32(0x0000FF00)),
                            _mm256_and_si256(_mm256_i32gather_epi32(entries, blue, 4),
                                             _mm256_set1_epi32(0x00FF0000))));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * i), q);
    }
    return i;
}

}  // namespace zqf
