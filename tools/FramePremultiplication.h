// The AE module sees straight colour alone, as the host application gives it, so a frame of
// premultiplied colour is divided by its alpha before the render and the module's result
// multiplied by its alpha after it, by the rule the OFX plug-ins follow (Premultiplication.h):
// pixels without straight colour, and channels the module leaves as they were, keep their stored
// values. The work is done in the kernels' working floats, each world value rounded by the
// world's own rule. Frames are the host's worlds (alpha first, 8, 16 or 32 bits).
#pragma once

#include "ImageView.h"

#include <cstddef>

namespace zqf {
namespace tool {

// Rows yBegin to yEnd of the frame, `width` pixels each, divided in place. Returns how many colour
// samples an integer world clipped: straight colour above 1, where a pixel's colour exceeded its
// alpha.
std::size_t unpremultiplyRows(const ImageView& frame, int width, int yBegin, int yEnd);

// Rows yBegin to yEnd of output, the module's result for `straight`, multiplied in place; `stored`
// holds the same rows as they were before unpremultiplyRows.
void repremultiplyRows(const ImageView& stored, const ImageView& straight, const ImageView& output,
                       int width, int yBegin, int yEnd);

}  // namespace tool
}  // namespace zqf
