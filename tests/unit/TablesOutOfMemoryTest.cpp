// A table the alpha composite cannot allocate is not used: the render works its pixels, to the
// same bytes, throws nothing and keeps no table. In a child process the address-space limit is set
// just above what is in use once the images are made, so that a table's few hundred KiB do not
// fit.
#include "AlphaComposite.h"
#include "CompositeRenders.h"
#include "EffectCore.h"
#include "FactorTables.h"
#include "PairTables.h"
#include "SoftClipParams.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace {

using zqf::Composite;
using zqf::ImageView;

long addressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    statm >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

// What the child saw.
enum Outcome : int { kWorked = 0, kDifferent = 1, kThrew = 2, kKept = 3, kNoLimit = 4 };

// Renders 65536 pixels at settings no other render has had, under the limit; 0 when they come out
// as the worked copy renders them and no table was kept.
Outcome renderUnderLimit(int mode) {
    const std::vector<double> values = zqf::test::valuesOf(
        zqf::kSoftClipCore,
        {{zqf::SOFT_CLIP_MODE, static_cast<double>(mode)}, {zqf::SOFT_CLIP_MAXIMUM, 1.625}});
    Composite composite;
    composite.premultiplied = true;
    std::vector<std::uint8_t> pixels = zqf::test::noise(256 * 256);
    const std::vector<std::uint8_t> expected = zqf::test::rendered(
        zqf::test::workedCopy(zqf::kSoftClipCore), values, composite, pixels, 256);
    std::vector<std::uint8_t> out(pixels.size());
    const ImageView in = {pixels.data(), 256 * 4, 0, 0, zqf::test::kRgba8};
    const ImageView to = {out.data(), 256 * 4, 0, 0, zqf::test::kRgba8};

    const rlimit limited = {static_cast<rlim_t>(addressSpaceInUse() + (64 << 10)), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limited) != 0) return kNoLimit;
    try {
        zqf::renderComposited(zqf::kSoftClipCore, zqf::Bounds{0, 0, 255, 255}, in, to,
                              values.data(), composite);
    } catch (...) {
        return kThrew;
    }
    const rlimit unlimited = {RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &unlimited);
    if (out != expected) return kDifferent;
    const bool kept =
        zqf::pairTable(zqf::kSoftClipCore, values.data(), composite, false,
                       [](const ImageView&, const ImageView&, const Composite&) {}) != nullptr ||
        zqf::factorTable(zqf::kSoftClipCore, values.data(), composite, 8, false) != nullptr;
    return kept ? kKept : kWorked;
}

int inChild(int mode) {
    const pid_t pid = fork();
    if (pid == 0) _exit(renderUnderLimit(mode));
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + status;
}

// Popup choices are 1-based: "RGB" looks pixels up by pairs, "Value" scales them by factors.
TEST(TablesOutOfMemory, TheRenderWorksThePixels) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer's allocator stops the process where memory runs out";
#endif
    EXPECT_EQ(inChild(3), kWorked) << "pair table";
    EXPECT_EQ(inChild(4), kWorked) << "factor table";
}

}  // namespace
