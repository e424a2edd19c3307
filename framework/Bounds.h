// An inclusive pixel rectangle: both edges on each axis belong to it, so a frame of W x H pixels
// is {0, 0, W - 1, H - 1}, and right < left or bottom < top makes it empty.
#pragma once

#include <cstdint>

namespace zqf {

struct Bounds {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

}  // namespace zqf
