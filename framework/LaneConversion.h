// The working-float rule of PixelConversion.h for a vector of pixels at once, for any lane type
// of SimdSse2.h or SimdAvx2.h: the same multiplications, additions and limits in the same order,
// so each lane is bit for bit what the scalar conversion gives.
#pragma once

#include "PixelConversion.h"

namespace zqf {

template <class V>
void loadWorking(const PF_PixelFloat* p, typename V::F& a, typename V::F& r, typename V::F& g,
                 typename V::F& b) {
    V::load(p, a, r, g, b);
}

template <class V>
void scaleChannels(typename V::F& a, typename V::F& r, typename V::F& g, typename V::F& b,
                   float toWorking) {
    const typename V::F k = V::splat(toWorking);
    a = V::mul(a, k);
    r = V::mul(r, k);
    g = V::mul(g, k);
    b = V::mul(b, k);
}

template <class V>
void loadWorking(const PF_Pixel8* p, typename V::F& a, typename V::F& r, typename V::F& g,
                 typename V::F& b) {
    V::load(p, a, r, g, b);
    scaleChannels<V>(a, r, g, b, kChannel8ToWorking);
}

template <class V>
void loadWorking(const PF_Pixel16* p, typename V::F& a, typename V::F& r, typename V::F& g,
                 typename V::F& b) {
    V::load(p, a, r, g, b);
    scaleChannels<V>(a, r, g, b, kChannel16ToWorking);
}

// v = x * full + 0.5, then 0 when v <= 0 or NaN (larger answers 0 unless v > 0) and full when
// v >= full (smaller answers full unless v < full); the store cuts the fraction off.
template <class V>
typename V::F channelFromWorking(typename V::F x, float full) {
    const typename V::F v = V::add(V::mul(x, V::splat(full)), V::splat(0.5f));
    return V::smaller(V::larger(v, V::splat(0.0f)), V::splat(full));
}

// stream: the vector's output address is aligned for a streaming store, which then bypasses the
// caches (see V::store).
template <class V>
void storeWorking(PF_PixelFloat* p, typename V::F a, typename V::F r, typename V::F g,
                  typename V::F b, bool stream) {
    V::store(p, a, r, g, b, stream);
}

template <class V>
void storeWorking(PF_Pixel8* p, typename V::F a, typename V::F r, typename V::F g,
                  typename V::F b, bool stream) {
    const float full = PF_MAX_CHAN8;
    V::store(p, channelFromWorking<V>(a, full), channelFromWorking<V>(r, full),
             channelFromWorking<V>(g, full), channelFromWorking<V>(b, full), stream);
}

template <class V>
void storeWorking(PF_Pixel16* p, typename V::F a, typename V::F r, typename V::F g,
                  typename V::F b, bool stream) {
    const float full = PF_MAX_CHAN16;
    V::store(p, channelFromWorking<V>(a, full), channelFromWorking<V>(r, full),
             channelFromWorking<V>(g, full), channelFromWorking<V>(b, full), stream);
}

}  // namespace zqf
