// Built with -mavx2: only the table rows' templates instantiated with Avx2Lanes, and code of this
// file's own, live here, so the linker can never pick AVX2 code for a function the baseline path
// calls.
#include "SoftClipTableRowsAvx2.h"

#include "SimdAvx2.h"
#include "SoftClipTableRows.h"

#include <immintrin.h>

namespace zqf {

namespace {

// A table of 256 bytes looked up for every byte of a vector at once. A byte shuffle reads a table
// of 16 bytes and gives 0 for an index with its top bit set; the table is read in its two halves
// of eight rows of 16. For the lower half step k takes 16k from each index with signed
// saturation, so an index below 16k, and every index of the upper half (negative as a signed
// byte), has its top bit set and reads 0; an index from 16k to 127 reads row k at its low four
// bits. Row k is stored XOR row k - 1, so the XOR of the steps up to an index's own row leaves
// that row's entry. The upper half is the same with the top bit of every index flipped.
class ByteTable {
public:
    explicit ByteTable(const std::uint16_t* entries) {
        alignas(16) std::uint8_t bytes[256];
        for (int i = 0; i < 256; ++i) bytes[i] = static_cast<std::uint8_t>(entries[i]);
        for (int row = 0; row < 16; ++row) {
            const __m128i entriesOfRow =
                _mm_load_si128(reinterpret_cast<const __m128i*>(bytes + 16 * row));
            const __m128i previous =
                row % 8 == 0
                    ? _mm_setzero_si128()
                    : _mm_load_si128(reinterpret_cast<const __m128i*>(bytes + 16 * row - 16));
            rows_[row] = _mm256_broadcastsi128_si256(_mm_xor_si128(entriesOfRow, previous));
        }
    }

    __m256i operator()(__m256i index) const {
        const __m256i step = _mm256_set1_epi8(16);
        __m256i lower = index;
        __m256i upper = _mm256_xor_si256(index, _mm256_set1_epi8(static_cast<char>(0x80)));
        __m256i entry = _mm256_xor_si256(_mm256_shuffle_epi8(rows_[0], lower),
                                         _mm256_shuffle_epi8(rows_[8], upper));
        for (int row = 1; row < 8; ++row) {
            lower = _mm256_subs_epi8(lower, step);
            upper = _mm256_subs_epi8(upper, step);
            entry = _mm256_xor_si256(entry, _mm256_shuffle_epi8(rows_[row], lower));
            entry = _mm256_xor_si256(entry, _mm256_shuffle_epi8(rows_[8 + row], upper));
        }
        return entry;
    }

private:
    __m256i rows_[16];
};

// Alpha's byte in each pixel's 32-bit word.
std::int32_t alphaByte(const ArgbPixel8*) { return 0xFF; }
std::int32_t alphaByte(const RgbaPixel8*) { return static_cast<std::int32_t>(0xFF000000u); }

// Every byte of eight 8-bit pixels through the table of results at once, alpha's byte then put
// back (its round trip gives every 8-bit value back): no gather, whose loads cost more here than
// the shuffles.
template <class Pixel>
std::ptrdiff_t rgbBytes(const Pixel* in, Pixel* out, std::ptrdiff_t count,
                        const std::uint16_t* results) {
    const ByteTable table(results);
    const __m256i alpha = _mm256_set1_epi32(alphaByte(in));
    std::ptrdiff_t x = 0;
    for (; count - x >= Avx2Lanes::kWidth; x += Avx2Lanes::kWidth) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_blendv_epi8(table(pixels), pixels, alpha));
    }
    return x;
}

// Alpha's round trip: an alpha-first 16-bit value above 32768 becomes 32768.
std::uint16_t untouchedAlpha(std::uint16_t a, const ArgbPixel16*) {
    return a < kMaxChannel16 ? a : std::uint16_t{kMaxChannel16};
}
std::uint16_t untouchedAlpha(std::uint16_t a, const RgbaPixel16*) { return a; }

// Eight 16-bit pixels checked for a channel above full scale in one vector, then looked up
// channel by channel with plain loads: the table is read at random, and here gathers of the same
// entries take longer than scalar loads.
template <class Pixel>
std::ptrdiff_t rgbWords(const Pixel* in, Pixel* out, std::ptrdiff_t count,
                        const std::uint16_t* results) {
    using V = Avx2Lanes;
    std::ptrdiff_t x = 0;
    for (; count - x >= V::kWidth; x += V::kWidth) {
        typename V::I a, r, g, b;
        V::loadInts(in + x, a, r, g, b);
        if (aboveFullScale<V>(largestInts<V>(r, g, b), in)) break;
        for (std::ptrdiff_t i = x; i < x + V::kWidth; ++i) {
            const Pixel p = in[i];
            Pixel q;
            q.alpha = untouchedAlpha(p.alpha, in);
            q.red = results[p.red];
            q.green = results[p.green];
            q.blue = results[p.blue];
            out[i] = q;
        }
    }
    return x;
}

}  // namespace

std::ptrdiff_t softClipRgbVectorsAvx2(const ArgbPixel8* in, ArgbPixel8* out, std::ptrdiff_t count,
                                      const std::uint16_t* results) {
    return rgbBytes(in, out, count, results);
}

std::ptrdiff_t softClipRgbVectorsAvx2(const RgbaPixel8* in, RgbaPixel8* out, std::ptrdiff_t count,
                                      const std::uint16_t* results) {
    return rgbBytes(in, out, count, results);
}

std::ptrdiff_t softClipRgbVectorsAvx2(const ArgbPixel16* in, ArgbPixel16* out, std::ptrdiff_t count,
                                      const std::uint16_t* results) {
    return rgbWords(in, out, count, results);
}

std::ptrdiff_t softClipRgbVectorsAvx2(const RgbaPixel16* in, RgbaPixel16* out, std::ptrdiff_t count,
                                      const std::uint16_t* results) {
    return rgbWords(in, out, count, results);
}

std::ptrdiff_t softClipValueVectorsAvx2(const RgbaPixel8* in, RgbaPixel8* out, std::ptrdiff_t count,
                                        const float* factors, bool stream) {
    return softClipValueVectors<Avx2Lanes>(in, out, count, factors, stream);
}

std::ptrdiff_t softClipValueVectorsAvx2(const RgbaPixel16* in, RgbaPixel16* out,
                                        std::ptrdiff_t count, const float* factors, bool stream) {
    return softClipValueVectors<Avx2Lanes>(in, out, count, factors, stream);
}

std::ptrdiff_t softClipValueVectorsAvx2(const ArgbPixel8* in, ArgbPixel8* out, std::ptrdiff_t count,
                                        const float* factors, bool stream) {
    return softClipValueVectors<Avx2Lanes>(in, out, count, factors, stream);
}

std::ptrdiff_t softClipValueVectorsAvx2(const ArgbPixel16* in, ArgbPixel16* out,
                                        std::ptrdiff_t count, const float* factors, bool stream) {
    return softClipValueVectors<Avx2Lanes>(in, out, count, factors, stream);
}

}  // namespace zqf
