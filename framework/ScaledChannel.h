// A colour channel times the common factor of a measured mode. At an infinite measure the factor
// is the limit over infinity, 0 for a finite limit, and a channel of +inf times it would be NaN;
// such a channel is what made the measure infinite, so it comes out at the limit the measure is
// brought to instead. Every other channel, and every finite one, is the plain product.
#pragma once

#include <limits>

namespace zqf {

inline float scaledChannel(float x, float factor, float limit) {
    return x == std::numeric_limits<float>::infinity() ? limit : x * factor;
}

// The same for a vector of channels, for any lane type of SimdSse2.h or SimdAvx2.h; only +inf
// compares at least +inf, and NaN never does.
template <class V>
typename V::F scaledChannelLanes(typename V::F x, typename V::F factor, typename V::F limit) {
    const typename V::F infinite =
        V::greaterOrEqual(x, V::splat(std::numeric_limits<float>::infinity()));
    return V::select(infinite, limit, V::mul(x, factor));
}

}  // namespace zqf
