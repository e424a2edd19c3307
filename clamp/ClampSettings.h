// The clamp's seven settings, read from the parameter records once per kernel call: the scalar path
// hands them to ClampPixel one by one, the vector paths spread them over their lanes.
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
