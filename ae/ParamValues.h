// The values of a block of checked-out parameter records, in the form the effects take them
// (EffectCore.h): each record's value member by its parameter's kind.
#pragma once

#include "EffectCore.h"
#include "HostApi.h"

namespace zqf {

inline double paramValueOf(const ParamDescription& param, const PF_ParamDef& record) {
    switch (param.kind) {
    case ParamKind::Checkbox:
        return record.u.bd.value;
    case ParamKind::Popup:
        return record.u.pd.value;
    case ParamKind::FloatSlider:
        return record.u.fs_d.value;
    default:
        return 0.0;
    }
}

// values[i] for every parameter i of the effect; records holds effect.paramCount records.
inline void paramValuesOf(const EffectCore& effect, const PF_ParamDef* records, double* values) {
    for (int i = 0; i < effect.paramCount; ++i)
        values[i] = paramValueOf(effect.params[i], records[i]);
}

}  // namespace zqf
