/*
 * Describes the source alpha, mask inversion and mix controls and turns their values into a
 * Composite; the table must keep CompositeParamIndex's order, by which values are read.
 */
#include "CompositeParams.h"

#include "ParamDescriptions.h"

namespace zqf {

const ParamDescription kCompositeParams[COMPOSITE_NUM_PARAMS] = {
    popupParam("Source Alpha", "sourceAlpha",
               "How the source's colour relates to its alpha: as the host says, premultiplied "
               "(the effect sees colour divided by alpha) or straight.",
               SOURCE_ALPHA_FROM_HOST, "From Host|Premultiplied|Straight", 3),
    checkboxParam(
        "Invert Mask", "invertMask",
        "Applies the effect where the mask is transparent rather than where it is opaque.", false),
    sliderParam("Mix", "mix", "How much of the effect is applied: 0 is the source, 1 the effect.",
                1.0, 0.0f, 1.0f, 0.0f, 1.0f),
};

bool readsPremultiplied(double sourceAlpha, bool hostSaysPremultiplied) {
    // Exact comparisons: 2 and 3 decide whatever the host says, while 1, 2.5 or NaN falls through
    // to the host's flag.
    if (sourceAlpha == SOURCE_ALPHA_PREMULTIPLIED) return true;
    if (sourceAlpha == SOURCE_ALPHA_STRAIGHT) return false;
    return hostSaysPremultiplied;
}

// values points at the first composite parameter, not at the effect's own.
Composite compositeFromValues(const double* values, bool hostSaysPremultiplied) {
    Composite c;
    c.premultiplied = readsPremultiplied(values[COMPOSITE_SOURCE_ALPHA], hostSaysPremultiplied);
    c.invertMask = values[COMPOSITE_INVERT_MASK] > 0;
    // Not limited here: 1.5 stays 1.5.
    c.mix = static_cast<float>(values[COMPOSITE_MIX]);
    return c;
}

}  // namespace zqf
