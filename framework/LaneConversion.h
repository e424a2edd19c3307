// The working-float rule of PixelConversion.h for a vector of pixels at once, for any lane type
// of SimdSse2.h or SimdAvx2.h (and the integer conversions for SimdAvx512.h's Avx512Lanes): the
// same multiplications, additions and limits in the same order, so each lane is bit for bit what
// the scalar conversion gives.
#pragma once

#include "PixelConversion.h"

#include <type_traits>

namespace zqf {

template <class V>
void loadWorking(const ArgbPixelFloat* p, typename V::F& a, typename V::F& r, typename V::F& g,
                 typename V::F& b) {
    V::load(p, a, r, g, b);
}

// An alpha-last float pixel holds the same four floats in another order: the lane types take
// channels by their place in memory, so only the names change places.
template <class V>
void loadWorking(const RgbaPixelFloat* p, typename V::F& a, typename V::F& r, typename V::F& g,
                 typename V::F& b) {
    V::load(reinterpret_cast<const ArgbPixelFloat*>(p), r, g, b, a);
}

// An integer channel's working float: its value times the reciprocal of full scale.
template <class V>
typename V::F workingFromInts(typename V::I channel, float toWorking) {
    return V::mul(V::toFloat(channel), V::splat(toWorking));
}

// The integer depths' scales, chosen by the pixel type: the reciprocal a channel enters the working
// float by, and the full scale it leaves by.
inline float workingScale(const ArgbPixel8*) { return kChannel8ToWorking; }
inline float workingScale(const ArgbPixel16*) { return kChannel16ToWorking; }
inline float workingScale(const RgbaPixel8*) { return kChannel8ToWorking; }
inline float workingScale(const RgbaPixel16*) { return kFullRange16ToWorking; }
inline float fullScale(const ArgbPixel8*) { return kMaxChannel8; }
inline float fullScale(const ArgbPixel16*) { return kMaxChannel16; }
inline float fullScale(const RgbaPixel8*) { return kMaxChannel8; }
inline float fullScale(const RgbaPixel16*) { return kFullRange16; }

template <class V, class Pixel>
void loadIntegerWorking(const Pixel* p, typename V::F& a, typename V::F& r, typename V::F& g,
                        typename V::F& b) {
    const float toWorking = workingScale(p);
    typename V::I ai, ri, gi, bi;
    V::loadInts(p, ai, ri, gi, bi);
    a = workingFromInts<V>(ai, toWorking);
    r = workingFromInts<V>(ri, toWorking);
    g = workingFromInts<V>(gi, toWorking);
    b = workingFromInts<V>(bi, toWorking);
}

// The integer pixels; the float ones have overloads of their own.
template <class V, class Pixel, class = std::enable_if_t<!kFloatPixel<Pixel>>>
void loadWorking(const Pixel* p, typename V::F& a, typename V::F& r, typename V::F& g,
                 typename V::F& b) {
    loadIntegerWorking<V>(p, a, r, g, b);
}

// stream: the vector's output address is aligned for a streaming store, which then bypasses the
// caches (see V::store).
template <class V>
void storeWorking(ArgbPixelFloat* p, typename V::F a, typename V::F r, typename V::F g,
                  typename V::F b, bool stream) {
    V::store(p, a, r, g, b, stream);
}

template <class V>
void storeWorking(RgbaPixelFloat* p, typename V::F a, typename V::F r, typename V::F g,
                  typename V::F b, bool stream) {
    V::store(reinterpret_cast<ArgbPixelFloat*>(p), r, g, b, a, stream);
}

// The integer channel a working float leaves as: v = x * full + 0.5, which the lane type limits to
// the channel's range (0 when v <= 0 or NaN, full when v >= full) and cuts the fraction off.
template <class V, class Pixel>
typename V::I intsFromWorking(typename V::F x, const Pixel* tag) {
    const typename V::F v = V::add(V::mul(x, V::splat(fullScale(tag))), V::splat(0.5f));
    return V::channelInts(v, tag);
}

template <class V, class Pixel>
void storeIntegerWorking(Pixel* p, typename V::F a, typename V::F r, typename V::F g,
                         typename V::F b, bool stream) {
    V::storeInts(p, intsFromWorking<V>(a, p), intsFromWorking<V>(r, p), intsFromWorking<V>(g, p),
                 intsFromWorking<V>(b, p), stream);
}

template <class V, class Pixel, class = std::enable_if_t<!kFloatPixel<Pixel>>>
void storeWorking(Pixel* p, typename V::F a, typename V::F r, typename V::F g, typename V::F b,
                  bool stream) {
    storeIntegerWorking<V>(p, a, r, g, b, stream);
}

// A channel no limit applies to, as integer lanes: its round trip through the working float gives
// back every 8-bit value and every full-range 16-bit value, and in an alpha-first 16-bit pixel
// every value up to 32768, turning those above into 32768; so the float work is left out.
template <class V, class Pixel>
typename V::I untouchedInts(typename V::I channel, const Pixel*) {
    if constexpr (std::is_same<Pixel, ArgbPixel16>::value) {
        return V::atMost(channel, kMaxChannel16);
    } else {
        return channel;
    }
}

}  // namespace zqf
