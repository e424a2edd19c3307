// Pixel memory the test host owns and hands out through clipGetImage: an image of a depth and
// components over integer bounds, its rows in memory bottom row first (positive row bytes) or top
// row first (negative row bytes, the data pointer still at the bottom-left pixel), each row
// followed by spare bytes if asked. Every byte starts as the poison byte, and guard bytes of it
// frame the rows, so that after a render a test can tell that nothing outside the render window
// was written.
#pragma once

#include <ofxCore.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zqf {
namespace ofxhost {

struct ImageSpec {
    ImageSpec(std::string depthName, std::string componentsName,
              OfxRectI pixelBounds = {0, 0, 1, 1}, bool negative = false, int padding = 0)
        : depth(std::move(depthName)),
          components(std::move(componentsName)),
          bounds(pixelBounds),
          negativeRowBytes(negative),
          rowPadding(padding) {}

    std::string depth;       // kOfxBitDepthByte, Short, Half or Float
    std::string components;  // kOfxImageComponentRGBA, RGB or Alpha
    OfxRectI bounds;
    bool negativeRowBytes;
    int rowPadding;  // spare bytes after each row's pixels
    // Empty: kOfxImageOpaque for RGB, kOfxImageUnPreMultiplied otherwise (straight colour, as
    // editing applications and the effects' own host hand it over).
    std::string premultiplication;
    double pixelAspectRatio = 1.0;
    // The image's kOfxImageEffectPropRenderScale; {0, 0}: the render's, as hosts mostly give.
    OfxPointD renderScale{0, 0};
};

constexpr std::uint8_t kImagePoison = 0xE7;
// Poison bytes before the first and after the last row in memory.
constexpr std::size_t kImageGuardBytes = 64;

// Bytes of one sample of a depth and samples of a pixel of components; 0 for names the host does
// not know.
int sampleBytes(const std::string& depth);
int componentCount(const std::string& components);

class HostImage {
public:
    // Throws OfxHostError for a depth, components or bounds it cannot hold.
    explicit HostImage(ImageSpec spec);
    HostImage(const HostImage&) = delete;
    HostImage& operator=(const HostImage&) = delete;

    const ImageSpec& spec() const { return spec_; }
    const OfxRectI& bounds() const { return spec_.bounds; }
    int width() const { return spec_.bounds.x2 - spec_.bounds.x1; }
    int height() const { return spec_.bounds.y2 - spec_.bounds.y1; }
    int pixelBytes() const { return pixelBytes_; }
    // Signed: negative when rows run top row first.
    int rowBytes() const { return rowBytes_; }
    // The bottom-left pixel, (bounds.x1, bounds.y1): what kOfxImagePropData points at. An image
    // without pixels (bounds of no width or height) points where its pixels would start.
    void* data();
    // The pixel at (x, y) in the image's pixel coordinates; throws OfxHostError outside bounds.
    std::uint8_t* pixel(int x, int y);
    const std::uint8_t* pixel(int x, int y) const;
    // The samples of pixel (x, y), as the depth's sample type.
    template <class Sample>
    Sample* samples(int x, int y) {
        return reinterpret_cast<Sample*>(pixel(x, y));
    }
    template <class Sample>
    const Sample* samples(int x, int y) const {
        return reinterpret_cast<const Sample*>(pixel(x, y));
    }

    // Poison in every byte, the guards included.
    void poisonAll();
    // True while every byte that is not a pixel of window (clipped to the bounds) holds the
    // poison: guards, row padding and pixels outside it.
    bool untouchedOutside(const OfxRectI& window) const;
    // True while the guard bytes alone hold the poison.
    bool guardsIntact() const;

    // Changes with every call of touch(), which the host makes when it hands the image to a render
    // as output; the image's kOfxImagePropUniqueIdentifier.
    std::string uniqueIdentifier() const;
    void touch() { ++generation_; }

private:
    std::size_t offsetOf(int x, int y) const;

    ImageSpec spec_;
    int pixelBytes_;
    int rowBytes_;
    std::size_t rowStride_;
    std::vector<std::uint8_t> storage_;
    unsigned serial_;
    unsigned generation_ = 0;
};

}  // namespace ofxhost
}  // namespace zqf
