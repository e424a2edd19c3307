// Appending parameter records through the host's add_param, one function per kind of record.
// Each starts from a cleared record, sets the fields its kind uses, writes the name with the
// host's strcpy and appends at index -1; the host's result is returned unchanged.
#pragma once

#include "HostApi.h"

namespace zqf {

struct FloatSliderRange {
    float validMin;
    float validMax;
    float sliderMin;
    float sliderMax;
    A_short precision;  // decimal places shown
};

PF_Err addGroupStart(PF_InData* in_data, A_long id, const char* name);
PF_Err addGroupEnd(PF_InData* in_data, A_long id);
PF_Err addCheckbox(PF_InData* in_data, A_long id, const char* name, bool on);
// The popup that selects a MeasureMode, with its choices and default.
PF_Err addMeasurePopup(PF_InData* in_data, A_long id, const char* name);
PF_Err addFloatSlider(PF_InData* in_data, A_long id, const char* name, float dephault,
                      const FloatSliderRange& range);

}  // namespace zqf
