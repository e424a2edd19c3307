// Channels.h for a vector of pixels: the largest and smallest of red, green and blue, lane by lane,
// with the same operand order and so the same answer when a channel is NaN.
#pragma once

namespace zqf {

template <class V>
typename V::F largestLanes(typename V::F red, typename V::F green, typename V::F blue) {
    return V::larger(V::larger(red, green), blue);
}

template <class V>
typename V::F smallestLanes(typename V::F red, typename V::F green, typename V::F blue) {
    return V::smaller(V::smaller(red, green), blue);
}

}  // namespace zqf
