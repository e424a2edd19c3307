// The calling contract every kernel meets: the band is an inclusive rectangle of whole rows (it
// may be empty), the input pixel at (x, y) yields the output pixel at (x, y), bitDepth is 8, 16
// or 32 as the host sent it (anything else writes nothing), params points at record 0 of the
// checked-out block. Kernels run on several workers at once, write only their band's output
// rows, call no host function and throw nothing.
#pragma once

#include "Bounds.h"
#include "HostApi.h"

namespace zqf {

using RenderKernel = void (*)(Bounds band, const PF_LayerDef* input, PF_LayerDef* output,
                              int bitDepth, const PF_ParamDef* params);

}  // namespace zqf
