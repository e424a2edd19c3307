#include "ParamDescribe.h"

#include "ActionFailure.h"
#include "HostSuites.h"
#include "ParamConversion.h"
#include "PropertySet.h"

#include <string>
#include <vector>

namespace zqf {
namespace ofx {

namespace {

const char* ofxType(ParamKind kind) {
    switch (kind) {
    case ParamKind::GroupStart:
        return kOfxParamTypeGroup;
    case ParamKind::Checkbox:
        return kOfxParamTypeBoolean;
    case ParamKind::Popup:
        return kOfxParamTypeChoice;
    default:
        return kOfxParamTypeDouble;
    }
}

void defineChoices(PropertySet& props, const ParamDescription& p) {
    const std::vector<std::string> options = choiceOptions(p.choices);
    std::vector<const char*> labels;
    for (const std::string& option : options) labels.push_back(option.c_str());
    props.setStrings(kOfxParamPropChoiceOption, labels);
    props.setInt(kOfxParamPropDefault, choiceDefault(p.dephault));
}

void defineSlider(PropertySet& props, const ParamDescription& p) {
    props.setString(kOfxParamPropDoubleType, kOfxParamDoubleTypePlain);
    props.setDouble(kOfxParamPropDefault, p.dephault);
    props.setDouble(kOfxParamPropMin, rangeLimit(p.validMin));
    props.setDouble(kOfxParamPropMax, rangeLimit(p.validMax));
    props.setDouble(kOfxParamPropDisplayMin, p.sliderMin);
    props.setDouble(kOfxParamPropDisplayMax, p.sliderMax);
    props.setInt(kOfxParamPropDigits, p.precision);
    props.setDouble(kOfxParamPropIncrement, increment(p.precision));
}

}  // namespace

void defineParams(const EffectCore& core, OfxImageEffectHandle descriptor) {
    const HostSuites& suites = hostSuites();
    OfxParamSetHandle set = nullptr;
    check(suites.imageEffect->getParamSet(descriptor, &set), "getParamSet", core.name);
    // The members of a group are the parameters between its start and its end.
    const char* group = "";
    for (int i = 1; i < core.paramCount; ++i) {
        const ParamDescription& p = core.params[i];
        if (p.kind == ParamKind::Layer) continue;
        if (p.kind == ParamKind::GroupEnd) {
            group = "";
            continue;
        }
        OfxPropertySetHandle handle = nullptr;
        check(suites.parameter->paramDefine(set, ofxType(p.kind), p.scriptName, &handle),
              "paramDefine", p.scriptName);
        PropertySet props(handle);
        props.setString(kOfxPropLabel, p.name);
        props.setString(kOfxParamPropScriptName, p.scriptName);
        if (*p.hint) props.setString(kOfxParamPropHint, p.hint);
        if (*group) props.setString(kOfxParamPropParent, group);
        switch (p.kind) {
        case ParamKind::GroupStart:
            // The AE effect's groups start expanded.
            props.setInt(kOfxParamPropGroupOpen, 1);
            group = p.scriptName;
            break;
        case ParamKind::Checkbox:
            props.setInt(kOfxParamPropDefault, booleanDefault(p.dephault));
            break;
        case ParamKind::Popup:
            defineChoices(props, p);
            break;
        default:
            defineSlider(props, p);
            break;
        }
    }
}

}  // namespace ofx
}  // namespace zqf
