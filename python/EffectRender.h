// The one place the module hands pixels to an effect's core: a whole image in pieces of rows on
// the module's threads.
#pragma once

#include "AlphaComposite.h"
#include "EffectCore.h"

namespace zqf {
namespace python {

// Renders every pixel of a width x height output from the input pixel at the same place, with
// composite around the effect as the OpenFX plug-ins do, on at most `threads` threads that take
// its rows in pieces (RowPieces). Both views are of one format the kernels take. Called without the
// interpreter's lock: it touches no Python object.
void renderEffect(const EffectCore& core, const ImageView& input, const ImageView& output,
                  std::int32_t width, std::int32_t height, const double* values,
                  const Composite& composite, unsigned threads);

}  // namespace python
}  // namespace zqf
