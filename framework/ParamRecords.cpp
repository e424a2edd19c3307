/*
 * Builds each parameter record in a local PF_ParamDef and hands it to the host at once, keeping
 * nothing between calls. The parameters therefore stand in the order in which these functions are
 * called. Inside each function clearRecord comes first, because it wipes the whole record, and
 * append comes last.
 */
#include "ParamRecords.h"

#include "MeasureMode.h"

#include <cstring>

namespace zqf {

namespace {

// The host shows the slider's value within this tolerance while dragging.
const float kCurveTolerance = 0.05f;

void clearRecord(PF_ParamDef& def, PF_ParamType type, A_long id) {
    // Zeroing first means that a field its kind does not set, such as the flags or a group end's
    // name, reaches the host as 0 rather than as stack garbage.
    std::memset(&def, 0, sizeof def);
    def.param_type = type;
    def.uu.id = id;
}

void setName(PF_InData* in_data, PF_ParamDef& def, const char* name) {
    // The copy has no length limit, so name must fit def.name together with its terminating zero.
    in_data->utils->ansi.strcpy(def.name, name);
}

PF_Err append(PF_InData* in_data, PF_ParamDef& def) {
    return in_data->inter.add_param(in_data->effect_ref, -1, &def);
}

}  // namespace

PF_Err addGroupStart(PF_InData* in_data, A_long id, const char* name) {
    PF_ParamDef def;
    clearRecord(def, PF_Param_GROUP_START, id);
    setName(in_data, def, name);
    return append(in_data, def);
}

// Closes the latest group still open, so each call must pair with an earlier addGroupStart.
PF_Err addGroupEnd(PF_InData* in_data, A_long id) {
    PF_ParamDef def;
    clearRecord(def, PF_Param_GROUP_END, id);
    return append(in_data, def);
}

PF_Err addCheckbox(PF_InData* in_data, A_long id, const char* name, bool on) {
    PF_ParamDef def;
    clearRecord(def, PF_Param_CHECKBOX, id);
    setName(in_data, def, name);
    def.u.bd.value = on ? 1 : 0;
    def.u.bd.dephault = on ? 1 : 0;
    def.u.bd.u.nameptr = "";
    return append(in_data, def);
}

PF_Err addMeasurePopup(PF_InData* in_data, A_long id, const char* name) {
    PF_ParamDef def;
    clearRecord(def, PF_Param_POPUP, id);
    setName(in_data, def, name);
    // The count must match the '|'-separated entries of kMeasureChoices, and the default counts
    // from 1.
    def.u.pd.num_choices = kMeasureChoiceCount;
    def.u.pd.dephault = kMeasureDefault;
    def.u.pd.value = kMeasureDefault;
    def.u.pd.u.namesptr = kMeasureChoices;
    return append(in_data, def);
}

PF_Err addFloatSlider(PF_InData* in_data, A_long id, const char* name, float dephault,
                      const FloatSliderRange& range) {
    PF_ParamDef def;
    clearRecord(def, PF_Param_FLOAT_SLIDER, id);
    setName(in_data, def, name);
    def.u.fs_d.value = dephault;
    def.u.fs_d.dephault = dephault;
    // The limits are copied unchecked; the caller keeps the slider's range within the valid one.
    def.u.fs_d.valid_min = range.validMin;
    def.u.fs_d.valid_max = range.validMax;
    def.u.fs_d.slider_min = range.sliderMin;
    def.u.fs_d.slider_max = range.sliderMax;
    def.u.fs_d.precision = range.precision;
    def.u.fs_d.display_flags = PF_ValueDisplayFlag_NONE;
    def.u.fs_d.fs_flags = PF_FSliderFlag_NONE;
    def.u.fs_d.curve_tolerance = kCurveTolerance;
    return append(in_data, def);
}

}  // namespace zqf
