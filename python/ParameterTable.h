// zqf.parameters(effect): an effect's parameters as a Python user reads them, from the core's
// table: each keyword with its label, type, default, valid range or choices, and hint.
#pragma once

#include "EffectCore.h"

#include <pybind11/pybind11.h>

namespace zqf {
namespace python {

pybind11::dict parameterTable(const EffectCore& core);

}  // namespace python
}  // namespace zqf
