/*
 * Divides the colour of a world's rows by alpha and later multiplies a rendered result back. Both
 * ways pick a World type by bit depth, then go through each row in chunks: channels enter working
 * floats, the shared premultiplication functions do the arithmetic, and colour alone is written
 * back. The caller must keep a copy of the frame from before the division, as the way back reads
 * stored, straight and output together.
 */
#include "FramePremultiplication.h"

#include "PixelConversion.h"
#include "Premultiplication.h"

#include <algorithm>
#include <stdexcept>

namespace zqf {
namespace tool {

namespace {

// Pixels per pass; it bounds the working arrays on the stack, whatever the frame's width.
const int kChunk = 512;

struct World8 {
    using Type = std::uint8_t;
    static float enter(Type c) { return workingFromChannel8(c); }
    static Type leave(float x) { return channel8FromWorking(x); }
    // Negated so that NaN, which fails both comparisons, counts as clipped.
    static bool clips(float x) { return !(x >= 0.0f && x <= 1.0f); }
};

struct World16 {
    using Type = std::uint16_t;
    static float enter(Type c) { return workingFromChannel16(c); }
    static Type leave(float x) { return channel16FromWorking(x); }
    static bool clips(float x) { return !(x >= 0.0f && x <= 1.0f); }
};

struct World32 {
    using Type = float;
    static float enter(Type c) { return c; }
    static Type leave(float x) { return x; }
    // A float world holds colour above 1 as it is, so nothing is counted.
    static bool clips(float) { return false; }
};

// An alpha-first world pixel.
template <class Channel>
struct Pixel {
    // The order is the memory layout: a row is read as an array of these, so moving a field would
    // swap channels.
    typename Channel::Type alpha, red, green, blue;
};

template <class Channel>
void enter(const Pixel<Channel>* p, RgbaPixelFloat* w, int n) {
    for (int i = 0; i < n; ++i)
        w[i] = {Channel::enter(p[i].red), Channel::enter(p[i].green), Channel::enter(p[i].blue),
                Channel::enter(p[i].alpha)};
}

// Colour alone: alpha is never changed on either way.
template <class Channel>
void leaveColour(const RgbaPixelFloat* w, Pixel<Channel>* p, int n) {
    for (int i = 0; i < n; ++i) {
        p[i].red = Channel::leave(w[i].red);
        p[i].green = Channel::leave(w[i].green);
        p[i].blue = Channel::leave(w[i].blue);
    }
}

template <class Channel>
std::size_t unpremultiplyAs(const ImageView& frame, int width, int yBegin, int yEnd) {
    RgbaPixelFloat s[kChunk];
    RgbaPixelFloat u[kChunk];
    bool divided[kChunk];
    std::size_t clipped = 0;
    for (int y = yBegin; y < yEnd; ++y) {
        Pixel<Channel>* row = pixelAt<Pixel<Channel>>(frame, 0, y);
        for (int x = 0; x < width; x += kChunk) {
            const int n = std::min(kChunk, width - x);
            enter(row + x, s, n);
            unpremultiply(s, u, divided, n);
            // Counts colour samples, not pixels: in an integer world, red 0.6 and green 0.5 at
            // alpha 0.4 become 1.5 and 1.25 and add 2.
            for (int i = 0; i < n; ++i)
                if (divided[i])
                    clipped += Channel::clips(u[i].red) + Channel::clips(u[i].green) +
                               Channel::clips(u[i].blue);
            // Writes every pixel of the chunk, so u must hold a colour for the undivided ones as
            // well.
            leaveColour(u, row + x, n);
        }
    }
    return clipped;
}

template <class Channel>
void repremultiplyAs(const ImageView& stored, const ImageView& straight, const ImageView& output,
                     int width, int yBegin, int yEnd) {
    RgbaPixelFloat s[kChunk];
    RgbaPixelFloat u[kChunk];
    RgbaPixelFloat e[kChunk];
    bool divided[kChunk];
    for (int y = yBegin; y < yEnd; ++y) {
        const Pixel<Channel>* storedRow = pixelAt<const Pixel<Channel>>(stored, 0, y);
        const Pixel<Channel>* straightRow = pixelAt<const Pixel<Channel>>(straight, 0, y);
        Pixel<Channel>* outputRow = pixelAt<Pixel<Channel>>(output, 0, y);
        for (int x = 0; x < width; x += kChunk) {
            const int n = std::min(kChunk, width - x);
            enter(storedRow + x, s, n);
            // Which pixels were divided follows from the stored values alone; the straight colour
            // compared with the module's result is the world's, as the module saw it.
            unpremultiply(s, e, divided, n);
            enter(straightRow + x, u, n);
            // Until here e held the fresh division only as scratch; it now takes the module's
            // result, so this load must follow unpremultiply.
            enter(outputRow + x, e, n);
            repremultiply(s, u, divided, e, n);
            leaveColour(e, outputRow + x, n);
        }
    }
}

// Pixel puts alpha first, so rows of another channel order would be read with their channels mixed
// up.
void expectWorld(const ImageView& frame) {
    if (frame.format.order != ChannelOrder::Argb)
        throw std::logic_error("premultiplication of a frame that is no world");
}

}  // namespace

std::size_t unpremultiplyRows(const ImageView& frame, int width, int yBegin, int yEnd) {
    expectWorld(frame);
    // Any depth but 8 and 16 is read as float.
    switch (frame.format.bitDepth) {
    case 8:
        return unpremultiplyAs<World8>(frame, width, yBegin, yEnd);
    case 16:
        return unpremultiplyAs<World16>(frame, width, yBegin, yEnd);
    default:
        return unpremultiplyAs<World32>(frame, width, yBegin, yEnd);
    }
}

void repremultiplyRows(const ImageView& stored, const ImageView& straight, const ImageView& output,
                       int width, int yBegin, int yEnd) {
    // Output's format decides for all three frames, so stored and straight must share its order
    // and depth.
    expectWorld(output);
    switch (output.format.bitDepth) {
    case 8:
        return repremultiplyAs<World8>(stored, straight, output, width, yBegin, yEnd);
    case 16:
        return repremultiplyAs<World16>(stored, straight, output, width, yBegin, yEnd);
    default:
        return repremultiplyAs<World32>(stored, straight, output, width, yBegin, yEnd);
    }
}

}  // namespace tool
}  // namespace zqf
