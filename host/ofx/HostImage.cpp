/*
 * Lays out an image in one byte vector: a guard, the rows with their padding, and a second guard.
 * The constructor checks the spec, fixes the stride and fills everything with poison. Pixel access
 * goes through offsetOf, which hides whether rows run up or down in memory, and the two checks
 * read the same buffer back after a render.
 */
#include "HostImage.h"

#include "OfxHostError.h"

#include <ofxImageEffect.h>

#include <algorithm>
#include <atomic>
#include <climits>

namespace zqf {
namespace ofxhost {
namespace {

std::string describe(const OfxRectI& r) {
    return std::to_string(r.x1) + "," + std::to_string(r.y1) + " - " + std::to_string(r.x2) + "," +
           std::to_string(r.y2);
}

// Atomic, so images made on several threads get different numbers; the count starts at 1.
unsigned nextSerial() {
    static std::atomic<unsigned> serial{0};
    return ++serial;
}

}  // namespace

int sampleBytes(const std::string& depth) {
    if (depth == kOfxBitDepthByte) return 1;
    if (depth == kOfxBitDepthShort || depth == kOfxBitDepthHalf) return 2;
    if (depth == kOfxBitDepthFloat) return 4;
    return 0;
}

int componentCount(const std::string& components) {
    if (components == kOfxImageComponentRGBA) return 4;
    if (components == kOfxImageComponentRGB) return 3;
    if (components == kOfxImageComponentAlpha) return 1;
    return 0;
}

HostImage::HostImage(ImageSpec spec)
    : spec_(std::move(spec)),
      pixelBytes_(sampleBytes(spec_.depth) * componentCount(spec_.components)),
      serial_(nextSerial()) {
    // The product is 0 when either the depth or the components are unknown, so one test covers
    // both.
    if (pixelBytes_ == 0) {
        throw OfxHostError("no image of depth '" + spec_.depth + "' and components '" +
                           spec_.components + "'");
    }
    // Equal edges pass: an image without width or height is allowed, and only reversed bounds or
    // negative padding are refused.
    const OfxRectI& b = spec_.bounds;
    if (b.x2 < b.x1 || b.y2 < b.y1 || spec_.rowPadding < 0) {
        throw OfxHostError("no image over bounds " + describe(b));
    }
    // Worked out in 64 bits so that a row too long for int is caught instead of wrapping. Ten RGBA
    // float pixels with 8 bytes of padding give 10 * 16 + 8 = 168.
    const long long stride =
        static_cast<long long>(width()) * pixelBytes_ + static_cast<long long>(spec_.rowPadding);
    if (stride > INT_MAX) {
        throw OfxHostError("rows of " + std::to_string(stride) + " bytes do not fit row bytes");
    }
    rowStride_ = static_cast<std::size_t>(stride);
    rowBytes_ = spec_.negativeRowBytes ? -static_cast<int>(stride) : static_cast<int>(stride);
    // Filled in once here, so later readers of spec() find the default already settled.
    if (spec_.premultiplication.empty()) {
        spec_.premultiplication =
            spec_.components == kOfxImageComponentRGB ? kOfxImageOpaque : kOfxImageUnPreMultiplied;
    }
    storage_.resize(2 * kImageGuardBytes + rowStride_ * static_cast<std::size_t>(height()));
    poisonAll();
}

// With stride 168, height 3 and negative row bytes, the bottom row is memory row 2, at 64 + 2 *
// 168 = 400. The row above it lies at 232, which is 400 plus rowBytes() of -168. Callers must pass
// a pixel inside the bounds, as nothing is checked here.
std::size_t HostImage::offsetOf(int x, int y) const {
    const std::size_t row = static_cast<std::size_t>(y - spec_.bounds.y1);
    const std::size_t memoryRow =
        spec_.negativeRowBytes ? static_cast<std::size_t>(height()) - 1 - row : row;
    return kImageGuardBytes + memoryRow * rowStride_ +
           static_cast<std::size_t>(x - spec_.bounds.x1) * static_cast<std::size_t>(pixelBytes_);
}

void* HostImage::data() {
    // pixel() would throw here, because no coordinate lies inside empty bounds.
    if (width() == 0 || height() == 0) {
        return storage_.data() + kImageGuardBytes;
    }
    return pixel(spec_.bounds.x1, spec_.bounds.y1);
}

std::uint8_t* HostImage::pixel(int x, int y) {
    return const_cast<std::uint8_t*>(static_cast<const HostImage*>(this)->pixel(x, y));
}

const std::uint8_t* HostImage::pixel(int x, int y) const {
    const OfxRectI& b = spec_.bounds;
    if (x < b.x1 || x >= b.x2 || y < b.y1 || y >= b.y2) {
        throw OfxHostError("pixel " + std::to_string(x) + "," + std::to_string(y) +
                           " is outside the image's bounds " + describe(b));
    }
    return storage_.data() + offsetOf(x, y);
}

void HostImage::poisonAll() { std::fill(storage_.begin(), storage_.end(), kImagePoison); }

bool HostImage::untouchedOutside(const OfxRectI& window) const {
    const OfxRectI& b = spec_.bounds;
    const OfxRectI w{std::max(window.x1, b.x1), std::max(window.y1, b.y1),
                     std::min(window.x2, b.x2), std::min(window.y2, b.y2)};
    // One flag for each stored byte, so padding and guards stay unmarked and are checked along
    // with the outer pixels. A window that misses the image leaves the loops idle, and then the
    // whole buffer must still be poison.
    std::vector<bool> inside(storage_.size(), false);
    for (int y = w.y1; y < w.y2; ++y) {
        for (int x = w.x1; x < w.x2; ++x) {
            const std::size_t at = offsetOf(x, y);
            std::fill(inside.begin() + static_cast<std::ptrdiff_t>(at),
                      inside.begin() + static_cast<std::ptrdiff_t>(at) + pixelBytes_, true);
        }
    }
    for (std::size_t i = 0; i < storage_.size(); ++i) {
        if (!inside[i] && storage_[i] != kImagePoison) {
            return false;
        }
    }
    return true;
}

bool HostImage::guardsIntact() const {
    const auto poisoned = [](std::uint8_t byte) { return byte == kImagePoison; };
    return std::all_of(storage_.begin(), storage_.begin() + kImageGuardBytes, poisoned) &&
           std::all_of(storage_.end() - kImageGuardBytes, storage_.end(), poisoned);
}

std::string HostImage::uniqueIdentifier() const {
    return "zqf-image-" + std::to_string(serial_) + "-" + std::to_string(generation_);
}

}  // namespace ofxhost
}  // namespace zqf
