// The colour measure both effects' "Lightness|Luma|RGB|Value" popup selects (popup value - 1).
#pragma once

namespace zqf {

enum MeasureMode { MEASURE_LIGHTNESS = 0, MEASURE_LUMA = 1, MEASURE_RGB = 2, MEASURE_VALUE = 3 };

}  // namespace zqf
