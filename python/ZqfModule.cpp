// The zqf module: numpy images straight into the effects' own cores.
#include "EffectCall.h"
#include "EffectCore.h"
#include "ParameterTable.h"
#include "ZqfVersion.h"

#include <pybind11/pybind11.h>

#include <string>

namespace py = pybind11;

namespace {

struct Effect {
    const char* function;
    const zqf::EffectCore* core;
};

// Each row becomes one Python function and one name that parameters() accepts.
const Effect kEffects[] = {{"clamp", &zqf::kClampCore}, {"soft_clip", &zqf::kSoftClipCore}};

// Gathers the quoted names it passes, so that a miss can list them all: 'clamp', 'soft_clip'. The
// exception reaches Python as a ValueError.
const zqf::EffectCore& coreNamed(const std::string& name) {
    std::string names;
    for (const Effect& e : kEffects) {
        if (name == e.function) return *e.core;
        names += std::string(names.empty() ? "'" : ", '") + e.function + "'";
    }
    throw py::value_error("no effect '" + name + "'; the effects are " + names);
}

// Two steps are needed because # does not expand its argument. ZQF_VERSION_TEXT expands the
// version macros first, so 1 and 2 become "1" "." "2", which the compiler joins to "1.2".
#define ZQF_TEXT(x) #x
#define ZQF_VERSION_TEXT(major, minor) ZQF_TEXT(major) "." ZQF_TEXT(minor)

}  // namespace

PYBIND11_MODULE(zqf, m) {
    m.doc() = "ZQF Clamp and ZQF Soft Clip over numpy images, rendered by the plug-ins' own code.";
    // Each function's documentation starts with the signature it is called with, keywords and
    // defaults included, in place of pybind11's (image, *, ..., **kwargs).
    py::options options;
    options.disable_function_signatures();
    m.attr("__version__") = ZQF_VERSION_TEXT(ZQF_VERSION_MAJOR, ZQF_VERSION_MINOR);
    for (const Effect& e : kEffects) {
        const std::string doc = zqf::python::callDoc(*e.core, e.function);
        // The row is copied into the closure, which outlives the loop. Arguments after image are
        // keyword-only, and those not named here are collected in keywords for callEffect to
        // interpret.
        m.def(
            e.function,
            [e](py::object image, py::object out, py::object premultiplied, py::object threads,
                py::kwargs keywords) {
                return zqf::python::callEffect(*e.core, e.function, image, out, premultiplied,
                                               threads, keywords);
            },
            py::arg("image"), py::kw_only(), py::arg("out") = py::none(),
            py::arg("premultiplied") = false, py::arg("threads") = py::none(), doc.c_str());
    }
    // The options above are still in force, so this text has to write out its own signature line
    // too.
    m.def(
        "parameters",
        [](const std::string& effect) { return zqf::python::parameterTable(coreNamed(effect)); },
        py::arg("effect"),
        "parameters(effect)\n\nThe keywords of zqf.clamp ('clamp') or zqf.soft_clip "
        "('soft_clip'): for each, its label in the plug-in, type ('bool', 'choice' or 'float'), "
        "default, choices or valid range and slider range, and hint.");
}
