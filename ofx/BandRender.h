// A render window rendered at once on a thread per processor: on the host's threads through its
// multi-thread suite where it has one, each taking pieces of rows in turn until none is left;
// else on threads of the plug-in's own, a band of rows each.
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
