// zqf.clamp and zqf.soft_clip: a call's arguments checked in full, then the render with the
// interpreter's lock released, so that nothing is written when an argument is refused and other
// Python threads run meanwhile.
#pragma once

#include "EffectCore.h"

#include <pybind11/numpy.h>

#include <string>

namespace zqf {
namespace python {

// The threads a call takes at most, for a threads= that is a typing slip rather than a wish.
constexpr long kMostThreads = 256;

// image is rendered into out (a new array when None), which is returned. function is the
// Python name, for the errors; keywords are the effect's parameters.
pybind11::array callEffect(const EffectCore& core, const char* function, pybind11::handle image,
                           pybind11::handle out, pybind11::handle premultiplied,
                           pybind11::handle threads, const pybind11::dict& keywords);

// The documentation of a call: its signature with every parameter's default, and what each takes.
std::string callDoc(const EffectCore& core, const char* function);

}  // namespace python
}  // namespace zqf
