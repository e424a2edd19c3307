// Built with -mavx2 (and without FMA: -ffp-contract=off keeps every product rounded on its own).
// Only templates instantiated with Avx2Lanes live here, so the linker can never pick AVX2 code
// for a function the baseline path calls.
#include "ClampKernelAvx2.h"

#include "ClampLanes.h"
#include "SimdAvx2.h"

namespace zqf {

std::ptrdiff_t clampVectorsAvx2(const PF_Pixel8* in, PF_Pixel8* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream) {
    return clampVectorRun<Avx2Lanes>(in, out, count, s, stream);
}

std::ptrdiff_t clampVectorsAvx2(const PF_Pixel16* in, PF_Pixel16* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream) {
    return clampVectorRun<Avx2Lanes>(in, out, count, s, stream);
}

std::ptrdiff_t clampVectorsAvx2(const PF_PixelFloat* in, PF_PixelFloat* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream) {
    return clampVectorRun<Avx2Lanes>(in, out, count, s, stream);
}

}  // namespace zqf
