#include "ParamDescribe.h"

#include "ActionFailure.h"
#include "ChoiceOptions.h"
#include "CompositeParams.h"
#include "HostSuites.h"
#include "ParamConversion.h"
#include "PropertySet.h"

#include <cstring>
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

// One table's parameters from first on, in order; the members of a group are the parameters
// between its start and its end.
void defineTable(OfxParamSetHandle set, const ParamDescription* params, int first, int count) {
    const HostSuites& suites = hostSuites();
    const char* group = "";
    for (int i = first; i < count; ++i) {
        const ParamDescription& p = params[i];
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
        // How the source's alpha is read is a fact of the footage, the same over the whole clip:
        // it does not animate.
        if (std::strcmp(p.scriptName, kCompositeParams[COMPOSITE_SOURCE_ALPHA].scriptName) == 0) {
            props.setInt(kOfxParamPropAnimates, 0);
        }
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

}  // namespace

// The effect's own parameters first, in the AE effect's order, then the alpha conventions'.
void defineParams(const EffectCore& core, OfxImageEffectHandle descriptor) {
    OfxParamSetHandle set = nullptr;
    check(hostSuites().imageEffect->getParamSet(descriptor, &set), "getParamSet", core.name);
    defineTable(set, core.params, 1, core.paramCount);
    defineTable(set, kCompositeParams, 0, COMPOSITE_NUM_PARAMS);
}

}  // namespace ofx
}  // namespace zqf
