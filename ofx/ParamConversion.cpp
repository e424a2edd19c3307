/*
 * Pure arithmetic that turns defaults and limits into OFX's terms and render-time values back into
 * the core's.
 */
#include "ParamConversion.h"

#include <cfloat>
#include <cmath>

namespace zqf {
namespace ofx {

int booleanDefault(double dephault) { return dephault > 0 ? 1 : 0; }

// Default 3.0 becomes index 2, which choiceValue turns back into 3.0.
int choiceDefault(double dephault) { return static_cast<int>(dephault) - 1; }

double rangeLimit(float limit) {
    // DBL_MIN would not do for the lower side: it is a tiny positive number.
    if (std::isinf(limit)) return limit < 0 ? -DBL_MAX : DBL_MAX;
    return limit;
}

// Precision 2 gives 0.01, precision 0 gives 1.
double increment(int precision) { return std::pow(10.0, -precision); }

double booleanValue(int value) { return static_cast<double>(value); }

double choiceValue(int index) { return static_cast<double>(index) + 1.0; }

}  // namespace ofx
}  // namespace zqf
