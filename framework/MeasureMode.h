// The colour measure both effects' "Lightness|Luma|RGB|Value" popup selects (popup value - 1).
#pragma once

namespace zqf {

enum MeasureMode { MEASURE_LIGHTNESS = 0, MEASURE_LUMA = 1, MEASURE_RGB = 2, MEASURE_VALUE = 3 };

// The popup's choices in MeasureMode's order, and its default, "Value" (popup values are 1-based).
const char* const kMeasureChoices = "Lightness|Luma|RGB|Value";
const int kMeasureChoiceCount = MEASURE_VALUE + 1;
const int kMeasureDefault = MEASURE_VALUE + 1;

// The MeasureMode a popup value selects, or -1 (no measure) for any value outside the choices,
// NaN included. The host hands over whatever its record holds: the range is tested first, so no
// value, however large or small, reaches a conversion or a subtraction that could overflow. A
// value is taken as a double so that every host's integer converts to it exactly.
inline int measureModeOfPopup(double popupValue) {
    if (!(popupValue >= 1.0 && popupValue <= kMeasureChoiceCount)) return -1;
    return static_cast<int>(popupValue) - 1;
}

}  // namespace zqf
