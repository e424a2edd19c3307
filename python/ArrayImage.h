// numpy arrays as the kernels' image views: H x W x 4 (RGBA) or H x W x 3 (RGB) of float32 (white
// 1.0), uint8 (255) or uint16 (65535), as OpenFX hosts and image files hold them. The views point
// into the arrays' own memory: an array laid out otherwise is refused, never copied.
#pragma once

#include "ImageView.h"

#include <pybind11/numpy.h>

namespace zqf {
namespace python {

// The array an argument holds; TypeError for anything else (a list, say), which numpy would
// otherwise turn into a copy.
pybind11::array asArray(pybind11::handle value, const char* name);

// The view of the image to read. TypeError for another dtype, ValueError for another shape or a
// layout the kernels cannot read in place: channels and the pixels of a row must be adjacent in
// memory and samples aligned; rows may lie anywhere (negative or zero row strides included).
ImageView inputView(const pybind11::array& image);

// The view of out, checked against image: the same shape and dtype (TypeError for the dtype,
// ValueError for the rest), writeable, laid out as inputView takes it with rows that do not
// overlap, and either image itself or apart from it in memory.
ImageView outputView(const pybind11::array& out, const pybind11::array& image);

// A new C-ordered array of image's shape and dtype, its memory not yet written.
pybind11::array newOutput(const pybind11::array& image);

}  // namespace python
}  // namespace zqf
