// One pixel through a full frame of the emulated host: pre-render, then render.
#pragma once

#include "EmulatedHost.h"

#include <gtest/gtest.h>

#include <cstring>

template <class Pixel>
Pixel renderOne(zqf::host::Host& host, const Pixel& in, int depth) {
    zqf::host::World input(1, 1, depth), output(1, 1, depth);
    input.at<Pixel>(0, 0) = in;
    EXPECT_EQ(host.renderFrame(input, output, depth), PF_Err_NONE);
    return output.at<Pixel>(0, 0);
}

// The same pixel in every place of a frame wide enough for the widest vectors and a tail after
// them, rows padded: every output pixel must come out alike, byte for byte, and that one result
// is returned.
template <class Pixel>
Pixel renderUniform(zqf::host::Host& host, const Pixel& in, int depth) {
    const int width = 19, height = 2;
    zqf::host::World input(width, height, depth, 12), output(width, height, depth, 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) input.at<Pixel>(x, y) = in;
    EXPECT_EQ(host.renderFrame(input, output, depth), PF_Err_NONE);
    const Pixel first = output.at<Pixel>(0, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(std::memcmp(&output.at<Pixel>(x, y), &first, sizeof first), 0)
                << "pixel " << x << ", " << y << " differs from the first";
    return first;
}

// Each channel of got against want, exactly.
template <class Pixel>
void expectChannels(const Pixel& got, const Pixel& want, int depth) {
    EXPECT_EQ(got.alpha, want.alpha) << depth << " bits";
    EXPECT_EQ(got.red, want.red) << depth << " bits";
    EXPECT_EQ(got.green, want.green) << depth << " bits";
    EXPECT_EQ(got.blue, want.blue) << depth << " bits";
}
