// An effect as both host APIs see it, written once: its parameters, its texts and its pixels.
// Each host API's glue turns the parameter descriptions into its own parameters, the host's
// images into ImageViews and the host's parameter values into the values array below.
#pragma once

#include "Bounds.h"
#include "CompositeVectors.h"
#include "ImageView.h"

namespace zqf {

enum class ParamKind { Layer, GroupStart, GroupEnd, Checkbox, Popup, FloatSlider };

// One parameter. Its place in the effect's table is its index in the host application, and in
// the values array; index 0 is the input layer, which hosts add themselves. The parameters
// between a GroupStart and the next GroupEnd belong to that group.
struct ParamDescription {
    ParamKind kind;
    const char* name;        // as shown; "" for the layer and a group end
    const char* scriptName;  // an identifier for scripts and OpenFX; "" for the layer, group end
    const char* hint;        // what the control does, for a tooltip; "" for the layer, group end
    double dephault;         // checkbox 0 or 1; popup its 1-based choice; slider its value
    const char* choices;     // popup: the choices separated by '|'
    int choiceCount;         // popup: how many there are
    float validMin;          // slider: the values that may be typed in, perhaps unbounded
    float validMax;
    float sliderMin;  // slider: the range the slider itself offers
    float sliderMax;
    int precision;  // slider: decimal places shown
};

// values[i] is parameter i's value as the host application holds it: a checkbox is on when above
// 0, a popup is its 1-based choice and a slider its value. values[0] and the groups' entries are
// not read. Any value is taken: a choice outside the popup's, say, as the effect takes it there.
using RenderImage = void (*)(Bounds rect, const ImageView& input, const ImageView& output,
                             const double* values);

// Straight values that render leaves as they are: a pixel whose colour channels all lie within
// [colorLow, colorHigh] and whose alpha lies within [alphaLow, alphaHigh] comes out bit for bit as
// it went in, except that -0 may come out +0. Ranges whose low is above their high hold nothing.
struct KeptRange {
    float colorLow;
    float colorHigh;
    float alphaLow;
    float alphaHigh;
};

// The whole alpha composite of count working pixels (whole vectors) in one pass, for an effect
// whose render has vector lanes of its own (CompositeLanes.h composite): out gets bit for bit
// what dividing stored by alpha (where way.premultiplied), render at values and recombineVectors
// give. False, writing nothing, where the processor lacks the lanes.
using CompositeInOnePass = bool (*)(const RgbaPixelFloat* stored, const float* weight,
                                    RgbaPixelFloat* out, std::ptrdiff_t count, Recombination way,
                                    const double* values);

struct EffectCore {
    const char* name;
    const char* description;
    const ParamDescription* params;
    int paramCount;  // the input layer included
    // Writes rect of output, each pixel from the input pixel at the same place. Both images have
    // one format, which kernelsTake, and hold all of rect; a format the kernels do not take
    // writes nothing. Runs on several threads at once for disjoint rectangles and never throws.
    RenderImage render;
    // Whether render leaves every pixel as it is at these values.
    bool (*isIdentity)(const double* values);
    // The values render leaves as they are at these values; nullptr where the effect knows none.
    // The alpha composite copies such pixels instead of working them.
    KeptRange (*keptRange)(const double* values);
    // Whether render makes each colour channel from that channel's value alone and alpha from
    // alpha alone at these values; nullptr where it never does. The alpha composite then looks
    // 8-bit pixels up by their (alpha, channel) pairs (PairTables.h).
    bool (*channelsApart)(const double* values);
    // Whether, for pixels of finite channels of 0 or more, render multiplies the three colour
    // channels by one factor that depends on the largest of them alone, and leaves alpha as it is,
    // at these values; nullptr where it never does. The alpha composite then takes 8-bit pixels
    // through the factors of their largest channels (FactorTables.h).
    bool (*scalesByLargest)(const double* values);
    // nullptr where the composite divides, renders and recombines in passes of their own.
    CompositeInOnePass compositeInOnePass;
};

extern const EffectCore kClampCore;
extern const EffectCore kSoftClipCore;

}  // namespace zqf
