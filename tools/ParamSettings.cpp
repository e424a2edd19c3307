/*
 * Applies "NAME=VALUE" text to parameter records by describing them as ParamInfo, letting the
 * shared rules judge name and value, and writing the accepted number back. applySetting runs this
 * path for one parsed Setting. The ParamInfo copies are temporary; the records hold the state.
 */
#include "ParamSettings.h"

#include "ParamDescription.h"
#include "ToolError.h"

namespace zqf {
namespace tool {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Blanks around a name or value are a quoting habit, never part of it.
std::string trimmed(const std::string& text) {
    const char* const blanks = " \t";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}

std::vector<ParamInfo> aeParamInfos(const std::vector<PF_ParamDef>& params) {
    std::vector<ParamInfo> infos;
    // One entry per record, in the same order, so an index found among the copies is valid for the
    // records.
    for (const PF_ParamDef& param : params) infos.push_back(aeParamInfo(param));
    return infos;
}

}  // namespace

Setting parseSetting(const std::string& text, const std::string& option) {
    const std::size_t equals = text.find('=');
    const std::string name = trimmed(text.substr(0, equals));
    // Tested before the value is cut out, since npos + 1 wraps to 0 and would take the whole text
    // as the value. An empty value, as in "A=", passes here and is left to the parameter's rules.
    if (equals == std::string::npos || name.empty())
        throw Refusal(option + " needs NAME=VALUE, not " + quoted(text));
    return Setting{name, trimmed(text.substr(equals + 1))};
}

ParamInfo aeParamInfo(const PF_ParamDef& param) {
    ParamInfo info;
    info.name = param.name;
    info.typeName = paramTypeName(param);
    switch (param.param_type) {
    case PF_Param_CHECKBOX:
        info.kind = ParamKind::kCheckbox;
        info.value = param.u.bd.value;
        break;
    case PF_Param_POPUP:
        info.kind = ParamKind::kPopup;
        info.choices = popupChoices(param);
        info.choiceCount = param.u.pd.num_choices;
        info.value = param.u.pd.value;
        break;
    case PF_Param_FLOAT_SLIDER:
        info.kind = ParamKind::kSlider;
        info.validMin = param.u.fs_d.valid_min;
        info.validMax = param.u.fs_d.valid_max;
        info.value = param.u.fs_d.value;
        break;
    // The kind stays kOther, which makes layers and groups unsettable; option is left empty for
    // these records, so the kind alone decides.
    default:
        break;
    }
    return info;
}

// The value is cast without a range check, so it must already have passed parseParamValue.
void storeAeValue(PF_ParamDef& param, double value) {
    switch (param.param_type) {
    case PF_Param_CHECKBOX:
        param.u.bd.value = static_cast<PF_Boolean>(value);
        break;
    case PF_Param_POPUP:
        param.u.pd.value = static_cast<A_long>(value);
        break;
    case PF_Param_FLOAT_SLIDER:
        param.u.fs_d.value = value;
        break;
    default:
        break;
    }
}

int findSettableParam(const std::vector<PF_ParamDef>& params, const std::string& name) {
    return findSettable(aeParamInfos(params), name);
}

void setParamValue(PF_ParamDef& param, const std::string& value) {
    // Parsing finishes before anything is stored, so a Refusal leaves the record as it was.
    storeAeValue(param, parseParamValue(aeParamInfo(param), value));
}

void applySetting(std::vector<PF_ParamDef>& params, const Setting& setting) {
    setParamValue(params[findSettableParam(params, setting.name)], setting.value);
}

}  // namespace tool
}  // namespace zqf
