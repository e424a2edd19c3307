// The soft clip's 8- and 16-bit "RGB" and "Value" rows in vectors, for any lane type of
// SimdSse2.h or SimdAvx2.h ("Value" also for SimdAvx512.h's Avx512Lanes), over the tables the
// kernel fills once per call: each channel value's result ("RGB") or each largest channel value's
// common factor c / d ("Value"). A lane takes the scalar rule's operations in the same order, so
// results are bit for bit SoftClipPixel's.
//
// Each run covers whole vectors from the start of the row and stops before the first vector with a
// colour channel above full scale (only a 16-bit world can hold one: its curve value is not in the
// table) or before the row's last few pixels; it returns how many pixels it wrote, and the kernel
// takes the pixels after them by the scalar rule.
#pragma once

#include "ColorMeasure.h"
#include "LaneConversion.h"
#include "PixelTypes.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace zqf {

// A channel's working value times k, as the channel it leaves as.
template <class V, class Pixel>
typename V::I scaledInts(typename V::I channel, typename V::F k, float toWorking,
                         const Pixel* tag) {
    return intsFromWorking<V>(V::mul(workingFromInts<V>(channel, toWorking), k), tag);
}

// Whether any lane's largest colour channel lies above full scale: only an alpha-first 16-bit
// pixel's can.
template <class V, class Pixel>
bool aboveFullScale(typename V::I largest, const Pixel*) {
    if constexpr (std::is_same<Pixel, ArgbPixel16>::value) {
        return V::above(largest, kMaxChannel16) != 0;
    } else {
        static_cast<void>(largest);
        return false;
    }
}

// "RGB": results[c] is the channel value c leaves as (the table holds one entry past full scale,
// see lookUpChannels); alpha takes its round trip.
template <class V, class Pixel>
std::ptrdiff_t softClipRgbVectors(const Pixel* in, Pixel* out, std::ptrdiff_t count,
                                  const std::uint16_t* results) {
    std::ptrdiff_t x = 0;
    for (; count - x >= V::kWidth; x += V::kWidth) {
        typename V::I a, r, g, b;
        V::loadInts(in + x, a, r, g, b);
        if (aboveFullScale<V>(largestInts<V>(r, g, b), in)) break;
        V::storeInts(out + x, untouchedInts<V>(a, in), V::lookUpChannels(results, r),
                     V::lookUpChannels(results, g), V::lookUpChannels(results, b), false);
    }
    return x;
}

// "Value": the measure is the working value of the largest channel value, so factors[largest] is
// its c / d (the conversion to the working float keeps the order of channel values); every
// channel then leaves as its working value times that factor (no channel is infinite, and a
// measure of 0 has all channels 0, which the factor keeps at 0).
//
// With stream, the run writes with streaming stores if out lies at a 64-byte boundary, as the
// kernel's rows arrange. Whole vectors of any lane type, and the 16 pixels the kernel takes after
// a stop, are 16, 32 or 64 bytes long or a multiple of 64, so every vector of the run is then
// aligned for its lanes.
//
// factorOf gives each lane's factor for its largest channel value; the form that takes the table
// itself reads it by the lanes' own look-up.
template <class V, class Pixel, class Factors>
std::ptrdiff_t softClipValueVectors(const Pixel* in, Pixel* out, std::ptrdiff_t count,
                                    const Factors& factorOf, bool stream) {
    using F = typename V::F;
    const float toWorking = workingScale(in);
    stream = stream && reinterpret_cast<std::uintptr_t>(out) % 64 == 0;
    std::ptrdiff_t x = 0;
    for (; count - x >= V::kWidth; x += V::kWidth) {
        typename V::I a, r, g, b;
        V::loadInts(in + x, a, r, g, b);
        const typename V::I largest = largestInts<V>(r, g, b);
        if (aboveFullScale<V>(largest, in)) break;
        const F k = factorOf(largest);
        V::storeInts(out + x, untouchedInts<V>(a, in), scaledInts<V>(r, k, toWorking, in),
                     scaledInts<V>(g, k, toWorking, in), scaledInts<V>(b, k, toWorking, in),
                     stream);
    }
    return x;
}

template <class V, class Pixel>
std::ptrdiff_t softClipValueVectors(const Pixel* in, Pixel* out, std::ptrdiff_t count,
                                    const float* factors, bool stream) {
    const auto factorOf = [factors](typename V::I largest) { return V::lookUp(factors, largest); };
    return softClipValueVectors<V>(in, out, count, factorOf, stream);
}

}  // namespace zqf
