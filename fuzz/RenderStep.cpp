/*
 * Draws one render from the fuzz input and checks which bytes it changed. render() builds two
 * guarded worlds of one shared depth, fills the input from a seed and the output with one byte
 * value, copies both, sends the command and compares. The status the host returns is not looked
 * at, so a module that refuses must leave memory just as intact as one that renders. Each value is
 * drawn from the same input in turn, so a read that is added, dropped or moved changes what a
 * stored input means.
 */
#include "FuzzCheck.h"
#include "FuzzSteps.h"
#include "GuardedWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace zqf {
namespace fuzz {
namespace {

constexpr std::size_t kGuard = 32;
constexpr std::uint8_t kUnwritten = 0xEE;
constexpr unsigned kMaxSide = 13;

// Six of the eight picks give a common depth. The other two reinterpret 16 raw bits as signed, so
// 0xFFFF becomes -1, and may still land on 8, 16 or 32.
int bitDepthFrom(FuzzInput& in) {
    switch (in.below(8)) {
    case 0:
    case 1:
        return 8;
    case 2:
    case 3:
        return 16;
    case 4:
    case 5:
        return 32;
    default:
        // Any other depth the 16-bit field can carry.
        return static_cast<std::int16_t>(in.u16());
    }
}

// Padding in whole 4-byte steps keeps every pixel aligned, as the host application's rows are.
std::size_t paddingFrom(FuzzInput& in) { return 4 * in.below(5); }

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
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max()};
    // The count comes from the array, so a new value needs no second edit. With 13 values, pick 27
    // gives index 1, which is -0.0f.
    return values[pick % (sizeof values / sizeof values[0])];
}

// Fills the frame from a seed: raw bytes, or for 32 bits now and then the special values.
void fillInput(host::GuardedWorld& world, FuzzInput& in) {
    // The generator below would stay at zero for ever, so the lowest bit is forced on: seed 0
    // becomes 1.
    std::uint32_t state = in.u32() | 1;
    const bool special = world.world().bitDepth() == 32 && (in.u8() & 1);
    std::uint8_t* bytes = world.frame();
    for (std::size_t i = 0; i + 4 <= world.frameSize(); i += 4) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        if (special) {
            const float value = specialFloat(state);
            std::memcpy(bytes + i, &value, sizeof value);
        } else {
            std::memcpy(bytes + i, &state, sizeof state);
        }
    }
}

// The output's bytes may change only inside the frame both worlds hold, and only at a depth the
// module renders.
void checkOutput(const host::GuardedWorld& out, const std::vector<std::uint8_t>& before,
                 int frameWidth, int frameHeight) {
    fuzzCheck(out.guardsIntact(), "a guard byte around the output world changed");
    const host::World& world = out.world();
    // A depth whose pixel size is 0 makes this false, and then every byte of the output must keep
    // its old value.
    const bool renders = host::pixelSize(world.bitDepth()) != 0;
    const std::size_t pixel =
        host::pixelSize(world.bitDepth()) ? host::pixelSize(world.bitDepth()) : 4;
    for (int y = 0; y < world.height(); ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * world.rowBytes();
        for (std::size_t b = 0; b < world.rowBytes(); ++b) {
            // With a pixel size of 4 and a common width of 5, bytes 0 to 19 of a row may change;
            // byte 20 and later ones, padding included, may not.
            const bool inFrame =
                renders && y < frameHeight && b < pixel * static_cast<std::size_t>(frameWidth);
            if (!inFrame) {
                fuzzCheck(out.frame()[row + b] == before[row + b],
                          "a byte of the output outside the rendered frame changed");
            }
        }
    }
}

}  // namespace

void render(host::Host& host, FuzzInput& in) {
    const int depth = bitDepthFrom(in);
    const int inWidth = static_cast<int>(in.below(kMaxSide));
    const int inHeight = static_cast<int>(in.below(kMaxSide));
    const bool sameSize = in.u8() & 1;
    const int outWidth = sameSize ? inWidth : static_cast<int>(in.below(kMaxSide));
    const int outHeight = sameSize ? inHeight : static_cast<int>(in.below(kMaxSide));
    host::GuardedWorld input(inWidth, inHeight, depth, paddingFrom(in), kGuard);
    host::GuardedWorld output(outWidth, outHeight, depth, paddingFrom(in), kGuard);
    fillInput(input, in);
    std::memset(output.frame(), kUnwritten, output.frameSize());
    // Both copies must be taken after the fills and before the command, since they are what the
    // checks compare with.
    const std::vector<std::uint8_t> inputBefore(input.frame(), input.frame() + input.frameSize());
    const std::vector<std::uint8_t> outputBefore(output.frame(),
                                                 output.frame() + output.frameSize());

    // The application's way, pre-render first, or the render command alone.
    if (in.u8() & 1) {
        host.renderFrame(input.world(), output.world(), depth);
    } else {
        host.smartRender(input.world(), output.world(), depth);
    }

    fuzzCheck(input.guardsIntact(), "a guard byte around the input world changed");
    fuzzCheck(std::equal(inputBefore.begin(), inputBefore.end(), input.frame()),
              "the input world changed");
    // Worlds of 7 by 3 and 5 by 9 share a frame of 5 by 3, the only part the module may write.
    checkOutput(output, outputBefore, std::min(inWidth, outWidth), std::min(inHeight, outHeight));
}

}  // namespace fuzz
}  // namespace zqf
