/*
 * Draws the shape and content of the images the fuzzer connects to clips, and copies their pixels
 * out again as plain bytes. maskSpecFrom and imageSpecLike start from a full imageSpecFrom draw
 * and then override some fields, so all three give the same spread of bounds and row layouts.
 * Filling and copying both go through HostImage::pixel, which keeps them independent of how rows
 * are laid out. Two predicates sort formats, one for masks and one for the plug-ins' declared
 * formats.
 */
#include "OfxImages.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zqf {
namespace fuzz {
namespace {

const char* depthFrom(FuzzInput& in) {
    // Float is listed twice to come up in two draws of five. Half is the depth declaredFormat
    // rejects.
    const char* depths[] = {kOfxBitDepthFloat, kOfxBitDepthFloat, kOfxBitDepthByte,
                            kOfxBitDepthShort, kOfxBitDepthHalf};
    return depths[in.below(5)];
}

const char* componentsFrom(FuzzInput& in) {
    const char* components[] = {kOfxImageComponentRGBA, kOfxImageComponentRGBA,
                                kOfxImageComponentRGB, kOfxImageComponentAlpha};
    return components[in.below(4)];
}

// The values most likely to break a kernel's arithmetic.
float specialFloat(std::uint32_t pick) {
    const float values[] = {0.0f,
                            -0.0f,
                            1.0f,
                            -1.0f,
                            0.5f,
                            2.5f,
                            1e30f,
                            -1e30f,
                            std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max()};
    // Any 32-bit pick is valid, as the remainder wraps it into the table: 16 % 14 = 2 gives 1.0f.
    return values[pick % (sizeof values / sizeof values[0])];
}

}  // namespace

ofxhost::ImageSpec imageSpecFrom(FuzzInput& in) {
    const char* depth = depthFrom(in);
    const char* components = componentsFrom(in);
    // The corner lies between -6 and 6 on each axis, the width between 0 and 13 and the height
    // between 0 and 9. Images may therefore be empty, start at negative coordinates or span the
    // origin.
    const int x1 = static_cast<int>(in.below(13)) - 6;
    const int y1 = static_cast<int>(in.below(13)) - 6;
    const int width = static_cast<int>(in.below(14));
    const int height = static_cast<int>(in.below(10));
    // One byte holds three choices: bits 0 to 2 and bit 3 go to the constructor, bits 4 and 5 pick
    // the premultiplication. 0x2B gives 3, true and entry 2, kOfxImageUnPreMultiplied.
    const std::uint8_t layout = in.u8();
    ofxhost::ImageSpec spec(depth, components, {x1, y1, x1 + width, y1 + height}, (layout & 8) != 0,
                            layout & 7);
    // The host's default for the components, or any of the three states.
    const char* premultiplications[] = {"", kOfxImagePreMultiplied, kOfxImageUnPreMultiplied,
                                        kOfxImageOpaque};
    spec.premultiplication = premultiplications[(layout >> 4) & 3];
    return spec;
}

ofxhost::ImageSpec maskSpecFrom(FuzzInput& in) {
    ofxhost::ImageSpec spec = imageSpecFrom(in);
    // Hosts feed masks single-channel images mostly.
    if (in.below(2) == 0) spec.components = kOfxImageComponentAlpha;
    const double scales[] = {0.0, 1.0, 0.5, 2.0};
    // One factor serves both axes.
    const double scale = scales[in.below(4)];
    spec.renderScale = {scale, scale};
    return spec;
}

bool readableMask(const std::string& depth, const std::string& components) {
    // Unlike declaredFormat, this accepts Alpha and rejects RGB, which has no alpha channel.
    return depth != kOfxBitDepthHalf &&
           (components == kOfxImageComponentAlpha || components == kOfxImageComponentRGBA);
}

ofxhost::ImageSpec imageSpecLike(const ofxhost::ImageSpec& like, FuzzInput& in) {
    ofxhost::ImageSpec spec = imageSpecFrom(in);
    // Two independent draws would agree on both depth and components only about once in ten, so
    // three times in four they are copied. Bounds, row layout and premultiplication remain this
    // image's own.
    if (in.below(4) != 0) {
        spec.depth = like.depth;
        spec.components = like.components;
    }
    return spec;
}

void fillImage(ofxhost::HostImage& image, FuzzInput& in) {
    // The shifts and xors below would turn a zero state into zero for ever, so the lowest bit is
    // forced on. Seeds 6 and 7 therefore fill an image alike.
    std::uint32_t state = in.u32() | 1;
    // The extra byte is read only for float images, since the right side is not evaluated for
    // other depths.
    const bool special = image.spec().depth == kOfxBitDepthFloat && (in.u8() & 1);
    const OfxRectI& b = image.bounds();
    for (int y = b.y1; y < b.y2; ++y) {
        for (int x = b.x1; x < b.x2; ++x) {
            std::uint8_t* pixel = image.pixel(x, y);
            // Whole four-byte words only: an RGBA float pixel takes four, a 16-bit RGB pixel one
            // with two bytes left over, an 8-bit RGB pixel none.
            for (int i = 0; i + 4 <= image.pixelBytes(); i += 4) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                if (special) {
                    const float value = specialFloat(state);
                    std::memcpy(pixel + i, &value, sizeof value);
                } else {
                    // On a float image raw bits can form NaNs and denormals as well. memcpy keeps
                    // this valid where a pixel is not aligned for a four-byte access.
                    std::memcpy(pixel + i, &state, sizeof state);
                }
            }
            // Pixels of a size that is no multiple of 4 (RGB 8 and 16 bits, Alpha) end here.
            for (int i = image.pixelBytes() / 4 * 4; i < image.pixelBytes(); ++i) {
                state = state * 1103515245u + 12345u;
                // The top byte is used because the low bits of this kind of generator repeat after
                // short periods.
                pixel[i] = static_cast<std::uint8_t>(state >> 24);
            }
        }
    }
}

std::vector<std::uint8_t> windowBytes(const ofxhost::HostImage& image, const OfxRectI& window) {
    const OfxRectI& b = image.bounds();
    std::vector<std::uint8_t> bytes;
    // The window is cut to the image: bounds from -4 to 5 and a window from -12 to 2 leave columns
    // -4 to 1. A window that is inverted or lies outside gives no bytes, and its edges are only
    // compared, never added to, so INT_MIN and INT_MAX cannot overflow.
    for (int y = std::max(window.y1, b.y1); y < std::min(window.y2, b.y2); ++y) {
        for (int x = std::max(window.x1, b.x1); x < std::min(window.x2, b.x2); ++x) {
            const std::uint8_t* pixel = image.pixel(x, y);
            // Only the pixels are copied, in row order, so padding between rows does not affect a
            // comparison.
            bytes.insert(bytes.end(), pixel, pixel + image.pixelBytes());
        }
    }
    return bytes;
}

std::vector<std::uint8_t> pixelBytes(const ofxhost::HostImage& image) {
    return windowBytes(image, image.bounds());
}

bool declaredFormat(const std::string& depth, const std::string& components) {
    // The names must match exactly, so half float, Alpha, empty and garbage names all count as
    // undeclared.
    return (depth == kOfxBitDepthByte || depth == kOfxBitDepthShort ||
            depth == kOfxBitDepthFloat) &&
           (components == kOfxImageComponentRGBA || components == kOfxImageComponentRGB);
}

}  // namespace fuzz
}  // namespace zqf
