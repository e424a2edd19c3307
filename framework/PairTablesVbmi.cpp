#include "PairTablesVbmi.h"

#include <immintrin.h>

namespace zqf {

namespace {

__m512i word(std::uint32_t w) { return _mm512_set1_epi32(static_cast<int>(w)); }

// Every byte of p looked up in one 256-byte plane: its low seven bits pick one of two 128-byte
// halves' bytes, its top bit the half.
__m512i planeLookUp(const std::uint8_t* plane, __m512i p, __mmask64 top) {
    const __m512i low =
        _mm512_permutex2var_epi8(_mm512_loadu_si512(plane), p, _mm512_loadu_si512(plane + 64));
    const __m512i high = _mm512_permutex2var_epi8(_mm512_loadu_si512(plane + 128), p,
                                                  _mm512_loadu_si512(plane + 192));
    return _mm512_mask_blend_epi8(top, low, high);
}

// Sixteen pixels that share their row of a table whose colours are alike: every colour byte from
// the row's colour plane, alpha from its alpha plane or carried over where the table keeps it.
__m512i rowLookUp(const PairTable& table, unsigned row, __m512i p) {
    const std::uint8_t* planes = table.plane + row * 512;
    const __mmask64 top = _mm512_movepi8_mask(p);
    const __mmask64 alpha = 0x8888888888888888ull;
    return _mm512_mask_mov_epi8(planeLookUp(planes, p, top), alpha,
                                table.alphaKept ? p : planeLookUp(planes + 256, p, top));
}

// The entries of the sixteen pixels' channel at Shift, masked to that channel's byte.
template <int Shift>
__m512i gathered(const int* entries, __m512i row, __m512i p) {
    const __m512i channel = _mm512_and_si512(_mm512_srli_epi32(p, Shift), word(0xFF));
    const __m512i entry = _mm512_i32gather_epi32(_mm512_add_epi32(row, channel), entries, 4);
    return _mm512_and_si512(entry, word(0xFFu << Shift));
}

// Sixteen pixels of several rows, one entry gathered for each channel of each.
__m512i entriesLookUp(const PairTable& table, __m512i keys, __m512i p) {
    const int* entries = reinterpret_cast<const int*>(table.entry);
    const __m512i row = _mm512_slli_epi32(keys, 8);
    const __m512i colour =
        _mm512_or_si512(_mm512_or_si512(gathered<0>(entries, row, p), gathered<8>(entries, row, p)),
                        gathered<16>(entries, row, p));
    return _mm512_or_si512(colour, table.alphaKept ? _mm512_and_si512(p, word(0xFF000000u))
                                                   : gathered<24>(entries, row, p));
}

template <bool ByMask>
std::ptrdiff_t lookUp(const PairTable& table, const char* in, const std::uint8_t* rows, char* out,
                      std::ptrdiff_t count) {
    std::ptrdiff_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m512i p = _mm512_loadu_si512(in + 4 * i);
        const __m512i keys =
            ByMask
                ? _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows + i)))
                : _mm512_srli_epi32(p, 24);
        // Runs of one alpha or one mask byte, the common case of real mattes and masks, take
        // their row's byte permutes; pixels of several rows a gather for each channel, which
        // costs less than a row at a time wherever they have more than one.
        const unsigned first = ByMask ? rows[i] : static_cast<unsigned char>(in[4 * i + 3]);
        const bool oneRow =
            table.coloursAlike && _mm512_cmpneq_epi32_mask(keys, _mm512_set1_epi32(first)) == 0;
        _mm512_storeu_si512(out + 4 * i,
                            oneRow ? rowLookUp(table, first, p) : entriesLookUp(table, keys, p));
    }
    return i;
}

}  // namespace

std::ptrdiff_t lookUpPairsVbmi(const PairTable& table, const char* in, const std::uint8_t* rows,
                               char* out, std::ptrdiff_t count) {
    return rows ? lookUp<true>(table, in, rows, out, count)
                : lookUp<false>(table, in, rows, out, count);
}

}  // namespace zqf
