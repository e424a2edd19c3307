// Appending parameter records through the host's add_param, one function per kind of record.
// Each starts from a cleared record, sets the fields its kind uses, writes the name with the
// host's strcpy and appends at index -1; the host's result is returned unchanged.
#pragma once

#include "EffectCore.h"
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
// A popup of count choices separated by '|', dephault the 1-based choice it starts at.
PF_Err addPopup(PF_InData* in_data, A_long id, const char* name, const char* choices, A_short count,
                A_short dephault);
PF_Err addFloatSlider(PF_InData* in_data, A_long id, const char* name, float dephault,
                      const FloatSliderRange& range);

// Every parameter of the effect after the input layer, in index order, each as its kind's
// record; stops at the first error, which it returns.
PF_Err addParams(PF_InData* in_data, const EffectCore& effect);

}  // namespace zqf
