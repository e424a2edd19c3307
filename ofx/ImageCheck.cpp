/*
 * Judges from an image's stated facts alone whether its pixels can be used, and turns accepted
 * images into the views the core reads. A check returns an empty string to accept or a sentence
 * for the user, and the first refusal ends it. Depth and components are judged before layout,
 * since the byte sizes the layout check works with hold only for a declared format. The functions
 * that build views check nothing again, so they belong after an accepting check.
 */
#include "ImageCheck.h"

#include "ofxImageEffect.h"

#include <cstdint>
#include <cstdlib>

namespace zqf {
namespace ofx {

namespace {

int channelCount(ChannelOrder order) { return order == ChannelOrder::Rgb ? 3 : 4; }

// An Rgba pixel of 16 bits takes 4 * 2 = 8 bytes, an Rgb pixel of 32 bits 3 * 4 = 12.
std::int64_t pixelBytes(const PixelFormat& format) {
    return channelCount(format.order) * (format.bitDepth / 8);
}

std::string rectText(const OfxRectI& r) {
    return "(" + std::to_string(r.x1) + ", " + std::to_string(r.y1) + ")-(" + std::to_string(r.x2) +
           ", " + std::to_string(r.y2) + ")";
}

// Both rectangles are half-open, so equal edges count as covered: bounds ending at x2 = 10 cover a
// window ending at 10, not one ending at 11.
bool covers(const OfxRectI& bounds, const OfxRectI& window) {
    return bounds.x1 <= window.x1 && bounds.y1 <= window.y1 && bounds.x2 >= window.x2 &&
           bounds.y2 >= window.y2;
}

// Whatever is neither byte nor short counts as float, so an undeclared depth has to be turned away
// by depthRefusal first.
int sampleBytesOf(const std::string& depth) {
    return depth == kOfxBitDepthByte ? 1 : depth == kOfxBitDepthShort ? 2 : 4;
}

// Empty when the image's pixels can be read as samples of sampleBytes, pixelBytes to a pixel.
std::string layoutRefusal(const std::string& the, const ImageFacts& image, int sampleBytes,
                          std::int64_t pixelBytes) {
    // Tested first because a null pointer would pass the alignment test below as address 0.
    if (!image.data) return the + " has no pixel data";
    // The kernels read and write whole samples.
    if (reinterpret_cast<std::uintptr_t>(image.data) % sampleBytes != 0 ||
        image.rowBytes % sampleBytes != 0) {
        return the + "'s samples are not aligned to their " + std::to_string(sampleBytes) +
               " bytes";
    }
    // Widened before subtracting: bounds from -2000000000 to 2000000000 are 4000000000 wide, more
    // than an int holds.
    const std::int64_t width = static_cast<std::int64_t>(image.bounds.x2) - image.bounds.x1;
    const std::int64_t rowLength = width * pixelBytes;
    // The sign of rowBytes only gives the direction of the rows, so the magnitude is compared. At
    // 1920 RGBA byte pixels a row takes 7680 bytes: -7680 passes, and so does a padded 8192.
    if (std::llabs(image.rowBytes) < rowLength) {
        return the + "'s rows are " + std::to_string(image.rowBytes) +
               " bytes apart, fewer than its " + std::to_string(width) + " pixels take (" +
               std::to_string(rowLength) + ")";
    }
    return "";
}

std::string depthRefusal(const std::string& the, const ImageFacts& image) {
    if (isDeclaredDepth(image.depth)) return "";
    return the + " has pixel depth " + image.depth +
           ", which the plug-in did not declare (it takes 8-bit, 16-bit and float)";
}

std::string imageRefusal(const char* clip, const ImageFacts& image, const OfxRectI& window) {
    const std::string the = std::string("the ") + clip + " image";
    const std::string depth = depthRefusal(the, image);
    if (!depth.empty()) return depth;
    if (!isDeclaredComponents(image.components)) {
        return the + " has components " + image.components +
               ", which the plug-in did not declare (it takes RGBA and RGB)";
    }
    PixelFormat format;
    // The result needs no test, as both strings have just passed the declared lists. A depth or
    // component added to those lists must be added to pixelFormatOf too, or format would not be
    // filled in here.
    pixelFormatOf(image.depth, image.components, &format);
    const std::string layout = layoutRefusal(the, image, format.bitDepth / 8, pixelBytes(format));
    if (!layout.empty()) return layout;
    if (!covers(image.bounds, window)) {
        return the + "'s bounds " + rectText(image.bounds) + " do not cover the render window " +
               rectText(window);
    }
    return "";
}

}  // namespace

std::string maskRefusal(const ImageFacts& mask) {
    const std::string the = "the Mask image";
    const std::string depth = depthRefusal(the, mask);
    if (!depth.empty()) return depth;
    const bool alpha = mask.components == kOfxImageComponentAlpha;
    if (!alpha && mask.components != kOfxImageComponentRGBA) {
        return the + " has components " + mask.components +
               ", which the plug-in did not declare (it takes Alpha and RGBA)";
    }
    // Comes before the layout check so that an empty mask may have no pixel data; maskImage gives
    // it an empty rectangle.
    if (mask.bounds.x1 >= mask.bounds.x2 || mask.bounds.y1 >= mask.bounds.y2) return "";
    const int sampleBytes = sampleBytesOf(mask.depth);
    return layoutRefusal(the, mask, sampleBytes, (alpha ? 1 : 4) * sampleBytes);
}

MaskImage maskImage(const ImageFacts& mask, const double sourceScale[2]) {
    // A scale that is not a positive number says nothing: the grids are taken as one.
    const auto ratio = [](double maskScale, double source) {
        // A source scale of 0 makes this infinite or NaN, and either fails the test below and
        // becomes 1. A mask at 0.5 for a source at 1 gives 0.5.
        const double r = maskScale / source;
        return r > 0 && r < 1e6 ? r : 1.0;
    };
    const OfxRectI& b = mask.bounds;
    const bool empty = b.x1 >= b.x2 || b.y1 >= b.y2;
    // The core's rectangles include their last pixel, so (0, 0)-(4, 2) becomes {0, 0, 3, 1}. Empty
    // or reversed bounds all become the one rectangle whose ends lie below its starts.
    const Bounds held = empty ? Bounds{0, 0, -1, -1} : Bounds{b.x1, b.y1, b.x2 - 1, b.y2 - 1};
    const MaskImage m = {mask.data,
                         mask.rowBytes,
                         held,
                         sampleBytesOf(mask.depth) * 8,
                         mask.components == kOfxImageComponentAlpha ? 1 : 4,
                         ratio(mask.renderScale[0], sourceScale[0]),
                         ratio(mask.renderScale[1], sourceScale[1])};
    return m;
}

bool isDeclaredDepth(const std::string& depth) {
    return depth == kOfxBitDepthByte || depth == kOfxBitDepthShort || depth == kOfxBitDepthFloat;
}

bool isDeclaredComponents(const std::string& components) {
    return components == kOfxImageComponentRGBA || components == kOfxImageComponentRGB;
}

// The order is set before the depth is judged, so after a false result format may be half written
// and must not be used.
bool pixelFormatOf(const std::string& depth, const std::string& components, PixelFormat* format) {
    if (components == kOfxImageComponentRGBA) {
        format->order = ChannelOrder::Rgba;
    } else if (components == kOfxImageComponentRGB) {
        format->order = ChannelOrder::Rgb;
    } else {
        return false;
    }
    if (depth == kOfxBitDepthByte) {
        format->bitDepth = 8;
        format->fullScale = 255;
    } else if (depth == kOfxBitDepthShort) {
        format->bitDepth = 16;
        format->fullScale = 65535;
    } else if (depth == kOfxBitDepthFloat) {
        format->bitDepth = 32;
        format->fullScale = 1;
    } else {
        return false;
    }
    return true;
}

std::string renderRefusal(const ImageFacts& source, const ImageFacts& output,
                          const OfxRectI& window) {
    std::string refusal = imageRefusal(kOfxImageEffectSimpleSourceClipName, source, window);
    if (refusal.empty()) refusal = imageRefusal(kOfxImageEffectOutputClipName, output, window);
    // Each image may pass alone, say byte RGBA and float RGBA, and the pair still be refused here.
    if (refusal.empty() &&
        (source.depth != output.depth || source.components != output.components)) {
        refusal = "the Source image (" + source.depth + ", " + source.components +
                  ") and the Output image (" + output.depth + ", " + output.components +
                  ") differ in depth or components";
    }
    return refusal;
}

// {0, 0, 1920, 1080} becomes {0, 0, 1919, 1079}.
Bounds renderRect(const OfxRectI& window) {
    return {window.x1, window.y1, window.x2 - 1, window.y2 - 1};
}

bool isEmpty(const OfxRectI& window) { return window.x2 <= window.x1 || window.y2 <= window.y1; }

// The data pointer addresses the pixel at the bounds' lower corner, so x1 and y1 go along as the
// view's origin.
ImageView imageView(const ImageFacts& image, const PixelFormat& format) {
    return {image.data, image.rowBytes, image.bounds.x1, image.bounds.y1, format};
}

}  // namespace ofx
}  // namespace zqf
