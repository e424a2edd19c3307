// Built for AVX2 and FMA, like the curve's own lanes of that kind.
#include "CurveApproximationProbe.h"

#include "SimdAvx2.h"

namespace zqf {
namespace test {

ApproximationProbe avx2FmaProbe() { return probeFor<Avx2FmaDoubles>("AVX2+FMA"); }

}  // namespace test
}  // namespace zqf
