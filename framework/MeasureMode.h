// The colour measure both effects' "Lightness|Luma|RGB|Value" popup selects (popup value - 1).
#pragma once

namespace zqf {

enum MeasureMode { MEASURE_LIGHTNESS = 0, MEASURE_LUMA = 1, MEASURE_RGB = 2, MEASURE_VALUE = 3 };

// The popup's choices in MeasureMode's order, and its default, "Value" (popup values are 1-based).
const char* const kMeasureChoices = "Lightness|Luma|RGB|Value";
const int kMeasureChoiceCount = MEASURE_VALUE + 1;
const int kMeasureDefault = MEASURE_VALUE + 1;

// The 0-based measure of a 1-based popup value; -1 for every value outside the choices, which
// each effect takes as no measure at all. No value overflows on the way.
inline int measureModeOfPopup(double popupValue) {
    return popupValue >= 1 && popupValue <= kMeasureChoiceCount ? static_cast<int>(popupValue) - 1
                                                                : -1;
}

}  // namespace zqf
