// The one place where a rectangle of two images becomes rows of pixels:
//
//   forEachRow<Pixel>(rect, input, output, rowOp)
//
// calls rowOp(const Pixel* inputRow, Pixel* outputRow, std::ptrdiff_t width) once for every row
// of rect, in order of y; each row starts at rect's left column of its own image. A rectangle
// without rows or columns calls it not at all.
#pragma once

#include "Bounds.h"
#include "ImageView.h"

#include <cstddef>
#include <cstdint>

namespace zqf {

// The counters are 64-bit so that a rectangle ending at the largest coordinate still terminates.
template <class Pixel, class RowOp>
void forEachRow(Bounds rect, const ImageView& input, const ImageView& output, RowOp& rowOp) {
    const std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left + 1;
    if (width <= 0) return;
    for (std::int64_t y = rect.top; y <= rect.bottom; ++y) {
        const std::int32_t row = static_cast<std::int32_t>(y);
        rowOp(pixelAt<const Pixel>(input, rect.left, row), pixelAt<Pixel>(output, rect.left, row),
              static_cast<std::ptrdiff_t>(width));
    }
}

}  // namespace zqf
