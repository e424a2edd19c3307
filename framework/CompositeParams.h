// The parameters the alpha conventions of AlphaComposite.h add after an effect's own, in the hosts
// that offer them: how the source's alpha is read, the mask's inversion and the mix. They come
// after the effect's parameters so that those keep their order, names and defaults; the host
// application's modules have none of them.
#pragma once

#include "AlphaComposite.h"
#include "EffectCore.h"

namespace zqf {

enum CompositeParamIndex {
    COMPOSITE_SOURCE_ALPHA,
    COMPOSITE_INVERT_MASK,
    COMPOSITE_MIX,
    COMPOSITE_NUM_PARAMS
};

// The choices of "Source Alpha", 1-based as every popup value is.
enum SourceAlphaChoice {
    SOURCE_ALPHA_FROM_HOST = 1,
    SOURCE_ALPHA_PREMULTIPLIED = 2,
    SOURCE_ALPHA_STRAIGHT = 3
};

extern const ParamDescription kCompositeParams[COMPOSITE_NUM_PARAMS];

// Whether the source is read as premultiplied: as "Source Alpha" says, or as the host does
// where it is left to the host (or holds a value outside its choices).
bool readsPremultiplied(double sourceAlpha, bool hostSaysPremultiplied);

// The composite of values[COMPOSITE_...], no mask yet.
Composite compositeFromValues(const double* values, bool hostSaysPremultiplied);

}  // namespace zqf
