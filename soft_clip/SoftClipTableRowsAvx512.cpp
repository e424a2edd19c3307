// Built with -mavx512f -mavx512dq -mavx512vl: only the "Value" table rows' template instantiated
// with Avx512Lanes lives here, so the linker can never pick AVX-512 code for a function another
// path calls. Sixteen lanes take one gather of factors where AVX2's eight lanes take two, and the
// gathers are most of the row's time.
#include "SoftClipTableRowsAvx512.h"

#include "SimdAvx512.h"
#include "SoftClipTableRows.h"

namespace zqf {

std::ptrdiff_t softClipValueVectorsAvx512(const ArgbPixel8* in, ArgbPixel8* out,
                                          std::ptrdiff_t count, const float* factors, bool stream) {
    return softClipValueVectors<Avx512Lanes>(in, out, count, factors, stream);
}

std::ptrdiff_t softClipValueVectorsAvx512(const ArgbPixel16* in, ArgbPixel16* out,
                                          std::ptrdiff_t count, const float* factors, bool stream) {
    return softClipValueVectors<Avx512Lanes>(in, out, count, factors, stream);
}

std::ptrdiff_t softClipValueVectorsAvx512(const RgbaPixel8* in, RgbaPixel8* out,
                                          std::ptrdiff_t count, const float* factors, bool stream) {
    return softClipValueVectors<Avx512Lanes>(in, out, count, factors, stream);
}

std::ptrdiff_t softClipValueVectorsAvx512(const RgbaPixel16* in, RgbaPixel16* out,
                                          std::ptrdiff_t count, const float* factors, bool stream) {
    return softClipValueVectors<Avx512Lanes>(in, out, count, factors, stream);
}

}  // namespace zqf
