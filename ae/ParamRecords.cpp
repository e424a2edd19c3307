/*
 * Turns an effect's parameter table into host records. addParams walks the table and addParam
 * picks the helper for each kind. Every helper builds its record on the stack, clears it, fills it
 * and hands it to append, so clearing must come before any other write.
 */
#include "ParamRecords.h"

#include <cstring>

namespace zqf {

namespace {

// The host shows the slider's value within this tolerance while dragging.
const float kCurveTolerance = 0.05f;

void clearRecord(PF_ParamDef& def, PF_ParamType type, A_long id) {
    // Fields a helper does not set, such as the slider's phase and exponent, reach the host as
    // zero rather than as stack garbage.
    std::memset(&def, 0, sizeof def);
    def.param_type = type;
    def.uu.id = id;
}

// The copy has no length check; def.name holds 32 bytes, so a name may have at most 31 characters.
void setName(PF_InData* in_data, PF_ParamDef& def, const char* name) {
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

PF_Err addPopup(PF_InData* in_data, A_long id, const char* name, const char* choices, A_short count,
                A_short dephault) {
    PF_ParamDef def;
    clearRecord(def, PF_Param_POPUP, id);
    setName(in_data, def, name);
    def.u.pd.num_choices = count;
    def.u.pd.dephault = dephault;
    def.u.pd.value = dephault;
    // Only the pointer is stored here; the choices text is not copied into the record.
    def.u.pd.u.namesptr = choices;
    return append(in_data, def);
}

PF_Err addFloatSlider(PF_InData* in_data, A_long id, const char* name, float dephault,
                      const FloatSliderRange& range) {
    PF_ParamDef def;
    clearRecord(def, PF_Param_FLOAT_SLIDER, id);
    setName(in_data, def, name);
    def.u.fs_d.value = dephault;
    def.u.fs_d.dephault = dephault;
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

namespace {

PF_Err addParam(PF_InData* in_data, A_long id, const ParamDescription& p) {
    switch (p.kind) {
    case ParamKind::GroupStart:
        return addGroupStart(in_data, id, p.name);
    case ParamKind::GroupEnd:
        return addGroupEnd(in_data, id);
    case ParamKind::Checkbox:
        // A number becomes a switch: 1 gives a ticked box, 0 or a negative value an empty one.
        return addCheckbox(in_data, id, p.name, p.dephault > 0);
    case ParamKind::Popup:
        return addPopup(in_data, id, p.name, p.choices, static_cast<A_short>(p.choiceCount),
                        static_cast<A_short>(p.dephault));
    case ParamKind::FloatSlider: {
        // Filled by position, so this order must match the members of FloatSliderRange; two
        // swapped limits would still compile.
        const FloatSliderRange range = {p.validMin, p.validMax, p.sliderMin, p.sliderMax,
                                        static_cast<A_short>(p.precision)};
        return addFloatSlider(in_data, id, p.name, static_cast<float>(p.dephault), range);
    }
    default:
        // The input layer is the host's own.
        return PF_Err_NONE;
    }
}

}  // namespace

PF_Err addParams(PF_InData* in_data, const EffectCore& effect) {
    // Starts at 1 because entry 0 is the input layer. The index doubles as the id: a paramCount of
    // 4 adds ids 1, 2 and 3, and a count of 1 adds nothing.
    for (int i = 1; i < effect.paramCount; ++i) {
        const PF_Err err = addParam(in_data, i, effect.params[i]);
        if (err) return err;
    }
    return PF_Err_NONE;
}

}  // namespace zqf
