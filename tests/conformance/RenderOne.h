// One pixel through a full frame of the emulated host: pre-render, then render.
#pragma once

#include "EmulatedHost.h"

#include <gtest/gtest.h>

template <class Pixel>
Pixel renderOne(zqf::host::Host& host, const Pixel& in, int depth) {
    zqf::host::World input(1, 1, depth), output(1, 1, depth);
    input.at<Pixel>(0, 0) = in;
    EXPECT_EQ(host.renderFrame(input, output, depth), PF_Err_NONE);
    return output.at<Pixel>(0, 0);
}
