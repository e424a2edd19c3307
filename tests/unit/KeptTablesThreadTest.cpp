// Renders on several threads at once, of more settings than the composite keeps tables for: tables
// are built, found, replaced and dropped while other renders still use them, and every render
// comes out as the worked copy renders it. Under ThreadSanitizer in the gate.
#include "AlphaComposite.h"
#include "CompositeRenders.h"
#include "EffectCore.h"
#include "SoftClipParams.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

using zqf::Composite;

TEST(KeptTablesThreads, RendersOfManySettingsAtOnceGiveTheWorkedBytes) {
    // Six settings of "RGB" (pair tables) and six of "Value" (factor tables), more than are kept.
    std::vector<std::vector<double>> settings;
    for (int i = 0; i < 12; ++i) {
        settings.push_back(zqf::test::valuesOf(
            zqf::kSoftClipCore,
            {{zqf::SOFT_CLIP_MODE, i % 2 ? 3.0 : 4.0}, {zqf::SOFT_CLIP_MAXIMUM, 0.5 + 0.125 * i}}));
    }
    Composite composite;
    composite.premultiplied = true;
    const std::vector<std::uint8_t> pixels = zqf::test::noise(256 * 256);
    const zqf::EffectCore worked = zqf::test::workedCopy(zqf::kSoftClipCore);
    std::vector<std::vector<std::uint8_t>> expected;
    for (const std::vector<double>& values : settings) {
        expected.push_back(zqf::test::rendered(worked, values, composite, pixels, 256));
    }

    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (unsigned i = 0; i < 24; ++i) {
                const std::size_t s = (t * 7 + i * 5) % settings.size();
                if (zqf::test::rendered(zqf::kSoftClipCore, settings[s], composite, pixels, 256) !=
                    expected[s]) {
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
