#include "World.h"

#include "HostError.h"
#include "Poison.h"

#include <limits>

namespace zqf {
namespace host {
namespace {

// A depth the module must leave alone still needs pixels to lie in; 4 bytes, like 8 bits.
constexpr std::size_t kUnsupportedPixelSize = 4;

// The world record as the application fills it: the pixels, their rows, the whole frame as the
// extent, square pixels; the reserved members keep the poison.
void describe(PF_LayerDef& def, std::uint8_t* data, A_long rowBytes, int width, int height) {
    poison(def);
    def.world_flags = 0;
    def.data = reinterpret_cast<PF_PixelPtr>(data);
    def.rowbytes = rowBytes;
    def.width = width;
    def.height = height;
    def.extent_hint = PF_Rect{0, 0, width, height};
    def.platform_ref = nullptr;
    def.pix_aspect_ratio = PF_RationalScale{1, 1};
    def.origin_x = 0;
    def.origin_y = 0;
}

}  // namespace

std::size_t rowBytesFor(int width, int bitDepth, std::size_t rowPadding) {
    if (width < 0) {
        throw HostError("a world cannot be " + std::to_string(width) + " pixels wide");
    }
    const std::size_t size = pixelSize(bitDepth) ? pixelSize(bitDepth) : kUnsupportedPixelSize;
    const std::size_t limit = static_cast<std::size_t>(std::numeric_limits<A_long>::max());
    const std::size_t pixels = static_cast<std::size_t>(width);
    // rowbytes is a 32-bit field of the world.
    if (rowPadding > limit || pixels > (limit - rowPadding) / size) {
        throw HostError("a row of " + std::to_string(width) + " pixels and " +
                        std::to_string(rowPadding) + " bytes of padding is too long");
    }
    return pixels * size + rowPadding;
}

std::size_t pixelSize(int bitDepth) {
    switch (bitDepth) {
    case 8:
        return sizeof(PF_Pixel);
    case 16:
        return sizeof(PF_Pixel16);
    case 32:
        return sizeof(PF_PixelFloat);
    default:
        return 0;
    }
}

World::World(int width, int height, int bitDepth, std::size_t rowPadding)
    : bitDepth_(bitDepth), def_() {
    if (height < 0) {
        throw HostError("a world cannot be " + std::to_string(height) + " pixels high");
    }
    const std::size_t rowBytes = rowBytesFor(width, bitDepth, rowPadding);
    storage_.assign(rowBytes * static_cast<std::size_t>(height), 0);
    describe(def_, storage_.data(), static_cast<A_long>(rowBytes), width, height);
}

World::World(int width, int height, int bitDepth, A_long rowBytes, std::uint8_t* data)
    : bitDepth_(bitDepth), def_() {
    if (height < 0) {
        throw HostError("a world cannot be " + std::to_string(height) + " pixels high");
    }
    if (rowBytes < 0 || static_cast<std::size_t>(rowBytes) < rowBytesFor(width, bitDepth, 0)) {
        throw HostError("rows " + std::to_string(rowBytes) + " bytes apart cannot hold " +
                        std::to_string(width) + " pixels");
    }
    describe(def_, data, rowBytes, width, height);
}

std::uint8_t* World::pixel(int x, int y) {
    // Addressed from the world's own data pointer, so worlds over the caller's memory work alike.
    return reinterpret_cast<std::uint8_t*>(def_.data) + static_cast<std::size_t>(y) * rowBytes() +
           static_cast<std::size_t>(x) *
               (pixelSize(bitDepth_) ? pixelSize(bitDepth_) : kUnsupportedPixelSize);
}

const std::uint8_t* World::pixel(int x, int y) const {
    return const_cast<World*>(this)->pixel(x, y);
}

}  // namespace host
}  // namespace zqf
