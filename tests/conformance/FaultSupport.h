// What the fault tests share: both modules, frames of varied pixels, and comparing a rendered
// world with one rendered the ordinary way.
#pragma once

#include "EmulatedHost.h"
#include "ModuleFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace zqf {
namespace faults {

struct ModuleFile {
    std::string name;
    std::string path;
    int numParams;  // the records SmartRender checks out, the input layer included
};

inline std::vector<ModuleFile> moduleFiles() {
    return {{"Clamp", test::moduleFile(ZQF_CLAMP_MODULE), 12},
            {"SoftClip", test::moduleFile(ZQF_SOFT_CLIP_MODULE), 4}};
}

// Test names and failure messages show the module by name.
inline void PrintTo(const ModuleFile& file, std::ostream* os) { *os << file.name; }

inline std::string moduleName(const ::testing::TestParamInfo<ModuleFile>& info) {
    return info.param.name;
}

// Pixel (x, y) of the world from a small hash of its place: 32-bit values run from -0.5 to 2.5,
// so both effects have something to limit; 8 and 16 bits cover their whole range.
inline void fillVaried(host::World& world, std::uint32_t seed) {
    const int depth = world.bitDepth();
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x9E3779B1u) ^
                              (static_cast<std::uint32_t>(y) * 0x85EBCA77u);
            std::uint32_t channel[4];
            for (std::uint32_t& c : channel) {
                h ^= h >> 15;
                h *= 0x2C1B3C6Du;
                h ^= h >> 12;
                c = h;
            }
            if (depth == 8) {
                world.at<PF_Pixel>(x, y) =
                    PF_Pixel{static_cast<A_u_char>(channel[0]), static_cast<A_u_char>(channel[1]),
                             static_cast<A_u_char>(channel[2]), static_cast<A_u_char>(channel[3])};
            } else if (depth == 16) {
                world.at<PF_Pixel16>(x, y) = PF_Pixel16{static_cast<A_u_short>(channel[0] % 32769),
                                                        static_cast<A_u_short>(channel[1] % 32769),
                                                        static_cast<A_u_short>(channel[2] % 32769),
                                                        static_cast<A_u_short>(channel[3] % 32769)};
            } else {
                float v[4];
                for (int c = 0; c < 4; ++c)
                    v[c] = static_cast<float>(channel[c] % 3001) / 1000.0f - 0.5f;
                world.at<PF_PixelFloat>(x, y) = PF_PixelFloat{v[0], v[1], v[2], v[3]};
            }
        }
    }
}

inline void fillBytes(host::World& world, std::uint8_t value) {
    for (int y = 0; y < world.height(); ++y) {
        std::memset(world.pixel(0, y), value, world.rowBytes());
    }
}

// True when row y of a and row y of b hold the same pixels, byte for byte, over width pixels.
inline bool sameRow(const host::World& a, const host::World& b, int y, int width) {
    return std::memcmp(a.pixel(0, y), b.pixel(0, y), host::pixelSize(a.bitDepth()) * width) == 0;
}

}  // namespace faults
}  // namespace zqf
