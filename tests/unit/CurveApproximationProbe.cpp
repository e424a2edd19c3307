#include "CurveApproximationProbe.h"

#include "SimdSse2.h"

namespace zqf {
namespace test {

ApproximationProbe sse2Probe() { return probeFor<Sse2Doubles>("SSE2"); }

}  // namespace test
}  // namespace zqf
