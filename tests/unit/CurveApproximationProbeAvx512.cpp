// Built for AVX-512, like the curve's own lanes of that kind.
#include "CurveApproximationProbe.h"

#include "SimdAvx512.h"

namespace zqf {
namespace test {

ApproximationProbe avx512Probe() { return probeFor<Avx512Doubles>("AVX-512"); }

}  // namespace test
}  // namespace zqf
