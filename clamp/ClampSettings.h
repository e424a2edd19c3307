// The clamp's seven settings as ClampPixel takes them, read from the parameter records once per
// kernel call and shared by the scalar and the vector paths.
#pragma once

namespace zqf {

struct ClampSettings {
    bool colorEnabled;
    int measureMode;
    float rgbMin;
    float rgbMax;
    bool alphaEnabled;
    float alphaMin;
    float alphaMax;
};

}  // namespace zqf
