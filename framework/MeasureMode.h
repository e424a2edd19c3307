// The colour measure both effects' "Lightness|Luma|RGB|Value" popup selects (popup value - 1).
#pragma once

namespace zqf {

enum MeasureMode { MEASURE_LIGHTNESS = 0, MEASURE_LUMA = 1, MEASURE_RGB = 2, MEASURE_VALUE = 3 };

// The popup's choices in MeasureMode's order, and its default, "Value" (popup values are 1-based).
const char* const kMeasureChoices = "Lightness|Luma|RGB|Value";
const int kMeasureChoiceCount = MEASURE_VALUE + 1;
const int kMeasureDefault = MEASURE_VALUE + 1;

}  // namespace zqf
