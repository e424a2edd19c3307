#include "HostParamValues.h"

#include "ActionFailure.h"
#include "HostSuites.h"
#include "ParamConversion.h"

namespace zqf {
namespace ofx {

namespace {

// The value at time of a parameter of one int component (boolean, choice).
int intAt(OfxParamHandle param, OfxTime time, const char* name) {
    int value = 0;
    check(hostSuites().parameter->paramGetValueAtTime(param, time, &value), "paramGetValueAtTime",
          name);
    return value;
}

double doubleAt(OfxParamHandle param, OfxTime time, const char* name) {
    double value = 0;
    check(hostSuites().parameter->paramGetValueAtTime(param, time, &value), "paramGetValueAtTime",
          name);
    return value;
}

}  // namespace

std::vector<double> paramValues(const EffectCore& core, OfxImageEffectHandle instance,
                                OfxTime time) {
    const HostSuites& suites = hostSuites();
    OfxParamSetHandle set = nullptr;
    check(suites.imageEffect->getParamSet(instance, &set), "getParamSet", core.name);
    std::vector<double> values(static_cast<std::size_t>(core.paramCount), 0.0);
    for (int i = 1; i < core.paramCount; ++i) {
        const ParamDescription& p = core.params[i];
        if (p.kind != ParamKind::Checkbox && p.kind != ParamKind::Popup &&
            p.kind != ParamKind::FloatSlider) {
            continue;
        }
        OfxParamHandle param = nullptr;
        check(suites.parameter->paramGetHandle(set, p.scriptName, &param, nullptr),
              "paramGetHandle", p.scriptName);
        double& value = values[static_cast<std::size_t>(i)];
        if (p.kind == ParamKind::Checkbox) {
            value = booleanValue(intAt(param, time, p.scriptName));
        } else if (p.kind == ParamKind::Popup) {
            value = choiceValue(intAt(param, time, p.scriptName));
        } else {
            value = doubleAt(param, time, p.scriptName);
        }
    }
    return values;
}

}  // namespace ofx
}  // namespace zqf
