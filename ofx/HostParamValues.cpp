/*
 * Reads an instance's parameters from the host into one flat vector, the core's table first and
 * the alpha conventions' table after it. Each parameter is looked up by its script name, read as
 * the type its kind has in the host, and converted to double where it is a checkbox or popup. A
 * failed host call throws through check, so no partly filled vector is returned.
 */
#include "HostParamValues.h"

#include "ActionFailure.h"
#include "CompositeParams.h"
#include "HostSuites.h"
#include "ParamConversion.h"

namespace zqf {
namespace ofx {

namespace {

// The value at time of a parameter of one int component (boolean, choice).
int intAt(OfxParamHandle param, OfxTime time, const char* name) {
    // paramGetValueAtTime is variadic and the compiler cannot check the pointer: an int parameter
    // needs an int here, a double one the double in doubleAt.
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

// The values of one table's parameters from first on into values[0 ..].
void readTable(OfxParamSetHandle set, const ParamDescription* params, int first, int count,
               OfxTime time, double* values) {
    // count is the end index, not the number read: first 1 and count 5 read entries 1 to 4.
    for (int i = first; i < count; ++i) {
        const ParamDescription& p = params[i];
        // Other kinds hold no value to read; their slot stays 0.0, so later indices do not shift.
        if (p.kind != ParamKind::Checkbox && p.kind != ParamKind::Popup &&
            p.kind != ParamKind::FloatSlider) {
            continue;
        }
        OfxParamHandle param = nullptr;
        check(hostSuites().parameter->paramGetHandle(set, p.scriptName, &param, nullptr),
              "paramGetHandle", p.scriptName);
        double& value = values[i];
        if (p.kind == ParamKind::Checkbox) {
            value = booleanValue(intAt(param, time, p.scriptName));
        } else if (p.kind == ParamKind::Popup) {
            value = choiceValue(intAt(param, time, p.scriptName));
        } else {
            value = doubleAt(param, time, p.scriptName);
        }
    }
}

}  // namespace

std::vector<double> paramValues(const EffectCore& core, OfxImageEffectHandle instance,
                                OfxTime time) {
    OfxParamSetHandle set = nullptr;
    check(hostSuites().imageEffect->getParamSet(instance, &set), "getParamSet", core.name);
    std::vector<double> values(static_cast<std::size_t>(core.paramCount + COMPOSITE_NUM_PARAMS),
                               0.0);
    // Entry 0 of the core's table is not read and values[0] stays 0.0. With paramCount 5, the core
    // fills from values[1] to values[4] and the alpha conventions start at values[5].
    readTable(set, core.params, 1, core.paramCount, time, values.data());
    readTable(set, kCompositeParams, 0, COMPOSITE_NUM_PARAMS, time,
              values.data() + core.paramCount);
    return values;
}

}  // namespace ofx
}  // namespace zqf
