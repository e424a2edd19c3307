// Whether a source and an output image can be rendered over a render window, and the views the
// core renders them through. Pure functions of what the images' properties say.
#pragma once

#include "AlphaComposite.h"
#include "Bounds.h"
#include "ImageView.h"
#include "ofxCore.h"

#include <string>

namespace zqf {
namespace ofx {

// An image as its property set describes it.
struct ImageFacts {
    std::string depth;       // kOfxImageEffectPropPixelDepth
    std::string components;  // kOfxImageEffectPropComponents
    OfxRectI bounds;         // kOfxImagePropBounds
    int rowBytes;            // kOfxImagePropRowBytes
    void* data;              // kOfxImagePropData: the pixel at (bounds.x1, bounds.y1)
    // kOfxImageEffectPropPreMultiplication, "" where the image has none.
    std::string premultiplication;
    // kOfxImageEffectPropRenderScale, 1 where the image has none.
    double renderScale[2] = {1.0, 1.0};
};

// Whether the plug-ins declare these depths (byte, short, float) and components (RGBA, RGB).
bool isDeclaredDepth(const std::string& depth);
bool isDeclaredComponents(const std::string& components);

// The core's format for the depths and components the plug-ins declare (byte, short and float;
// RGBA and RGB); false for any other.
bool pixelFormatOf(const std::string& depth, const std::string& components, PixelFormat* format);

// Empty when source and output can be rendered over window: each of a declared format, with
// pixels, samples aligned to their size, rows at least as long as its bounds are wide, and bounds
// covering the window; both of the same format. Otherwise why not, naming the clip, for the user
// to read.
std::string renderRefusal(const ImageFacts& source, const ImageFacts& output,
                          const OfxRectI& window);

// Empty when a mask image can be read: a declared depth, components Alpha or RGBA, samples aligned
// and rows long enough, pixels wherever its bounds are not empty. Otherwise why not, for the user.
// Its bounds are its own: outside them the mask is 0.
std::string maskRefusal(const ImageFacts& mask);

// The mask's view, for an image maskRefusal accepted, sampled for a source at sourceScale.
MaskImage maskImage(const ImageFacts& mask, const double sourceScale[2]);

// OFX's half-open window {x1, y1, x2, y2} as the core's inclusive rectangle.
Bounds renderRect(const OfxRectI& window);
bool isEmpty(const OfxRectI& window);

// The view of an image of a format pixelFormatOf accepted.
ImageView imageView(const ImageFacts& image, const PixelFormat& format);

}  // namespace ofx
}  // namespace zqf
