// Built with -mavx2 (and without FMA: -ffp-contract=off keeps every product rounded on its own).
// Only templates instantiated with Avx2Lanes live here, so the linker can never pick AVX2 code
// for a function the baseline path calls.
#include "ClampKernelAvx2.h"

#include "ClampLanes.h"
#include "SimdAvx2.h"

namespace zqf {

std::ptrdiff_t clampVectorsAvx2(const ArgbPixel8* in, ArgbPixel8* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream) {
    return clampVectorRun<Avx2Lanes>(in, out, count, s, stream);
}

std::ptrdiff_t clampVectorsAvx2(const ArgbPixel16* in, ArgbPixel16* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream) {
    return clampVectorRun<Avx2Lanes>(in, out, count, s, stream);
}

std::ptrdiff_t clampVectorsAvx2(const ArgbPixelFloat* in, ArgbPixelFloat* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream) {
    return clampVectorRun<Avx2Lanes>(in, out, count, s, stream);
}

std::ptrdiff_t clampVectorsAvx2(const RgbaPixel8* in, RgbaPixel8* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream) {
    return clampVectorRun<Avx2Lanes>(in, out, count, s, stream);
}

std::ptrdiff_t clampVectorsAvx2(const RgbaPixel16* in, RgbaPixel16* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream) {
    return clampVectorRun<Avx2Lanes>(in, out, count, s, stream);
}

std::ptrdiff_t clampVectorsAvx2(const RgbaPixelFloat* in, RgbaPixelFloat* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream) {
    return clampVectorRun<Avx2Lanes>(in, out, count, s, stream);
}

std::ptrdiff_t clampCompositeAvx2(const RgbaPixelFloat* stored, const float* weight,
                                  RgbaPixelFloat* out, std::ptrdiff_t count, Recombination way,
                                  const ClampSettings& s) {
    return clampCompositeRun<Avx2Lanes>(stored, weight, out, count, way, s);
}

}  // namespace zqf
