// The parameter descriptions both effects' tables are written with, one helper per kind, so that
// each entry names only what sets it apart.
#pragma once

#include "EffectCore.h"

namespace zqf {

// The input layer, entry 0 of every table.
inline ParamDescription layerParam() {
    return {ParamKind::Layer, "", "", "", 0.0, "", 0, 0.0f, 0.0f, 0.0f, 0.0f, 0};
}

inline ParamDescription groupStartParam(const char* name, const char* scriptName,
                                        const char* hint) {
    return {ParamKind::GroupStart, name, scriptName, hint, 0.0, "", 0, 0.0f, 0.0f, 0.0f, 0.0f, 0};
}

inline ParamDescription groupEndParam() {
    return {ParamKind::GroupEnd, "", "", "", 0.0, "", 0, 0.0f, 0.0f, 0.0f, 0.0f, 0};
}

inline ParamDescription checkboxParam(const char* name, const char* scriptName, const char* hint,
                                      bool on) {
    return {ParamKind::Checkbox,
            name,
            scriptName,
            hint,
            on ? 1.0 : 0.0,
            "",
            0,
            0.0f,
            0.0f,
            0.0f,
            0.0f,
            0};
}

// dephault is the 1-based choice; choices are separated by '|'.
inline ParamDescription popupParam(const char* name, const char* scriptName, const char* hint,
                                   int dephault, const char* choices, int choiceCount) {
    return {ParamKind::Popup,
            name,
            scriptName,
            hint,
            static_cast<double>(dephault),
            choices,
            choiceCount,
            0.0f,
            0.0f,
            0.0f,
            0.0f,
            0};
}

// Any value from validMin to validMax may be typed in; the slider itself offers sliderMin to
// sliderMax, shown with two decimals.
inline ParamDescription sliderParam(const char* name, const char* scriptName, const char* hint,
                                    double dephault, float validMin, float validMax,
                                    float sliderMin, float sliderMax) {
    return {ParamKind::FloatSlider,
            name,
            scriptName,
            hint,
            dephault,
            "",
            0,
            validMin,
            validMax,
            sliderMin,
            sliderMax,
            2};
}

}  // namespace zqf
