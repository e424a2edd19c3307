// A render window split into bands of rows, one per processor, rendered at once: on the host's
// threads through its multi-thread suite where it has one, else on threads of the plug-in's own.
#pragma once

#include "AlphaComposite.h"
#include "Bounds.h"
#include "EffectCore.h"
#include "ImageView.h"

namespace zqf {
namespace ofx {

void renderInBands(const EffectCore& core, Bounds rect, const ImageView& input,
                   const ImageView& output, const double* values, const Composite& composite);

}  // namespace ofx
}  // namespace zqf
