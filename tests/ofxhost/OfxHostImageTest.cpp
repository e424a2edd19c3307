// The OFX test host's images and tiles: where each pixel lives for either sign of row bytes, and
// that a write anywhere outside a window is seen.
#include "OfxTestHost.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

namespace {

using namespace zqf::ofxhost;

TEST(HostImage, PixelsLieWhereTheirRowBytesSay) {
    struct Case {
        const char* depth;
        const char* components;
        bool negative;
        int padding;
        int pixelBytes;
    };
    const Case cases[] = {
        {kOfxBitDepthByte, kOfxImageComponentRGBA, false, 0, 4},
        {kOfxBitDepthByte, kOfxImageComponentRGB, true, 1, 3},
        {kOfxBitDepthShort, kOfxImageComponentRGBA, true, 0, 8},
        {kOfxBitDepthShort, kOfxImageComponentAlpha, false, 6, 2},
        {kOfxBitDepthFloat, kOfxImageComponentRGB, false, 4, 12},
        {kOfxBitDepthFloat, kOfxImageComponentRGBA, true, 16, 16},
    };
    for (const Case& c : cases) {
        const OfxRectI bounds{-3, 5, 4, 9};  // 7 x 4, away from the origin
        HostImage image({c.depth, c.components, bounds, c.negative, c.padding});
        const int stride = 7 * c.pixelBytes + c.padding;
        EXPECT_EQ(image.pixelBytes(), c.pixelBytes) << c.depth << c.components;
        EXPECT_EQ(image.rowBytes(), c.negative ? -stride : stride);
        const auto* base = static_cast<const std::uint8_t*>(image.data());
        EXPECT_EQ(base, image.pixel(-3, 5));
        // Pixel (x, y) at data + (y - y1) * rowBytes + (x - x1) * pixel bytes, as a plug-in
        // addresses it.
        for (int y = 5; y < 9; ++y) {
            for (int x = -3; x < 4; ++x) {
                EXPECT_EQ(image.pixel(x, y),
                          base + (y - 5) * image.rowBytes() + (x + 3) * c.pixelBytes);
            }
        }
        EXPECT_THROW(image.pixel(4, 5), OfxHostError);
        EXPECT_THROW(image.pixel(-3, 9), OfxHostError);
        EXPECT_TRUE(image.untouchedOutside({0, 0, 0, 0}));
    }
    EXPECT_THROW(HostImage({kOfxBitDepthFloat, "OfxImageComponentYUVA"}), OfxHostError);
    EXPECT_THROW(HostImage({kOfxBitDepthFloat, kOfxImageComponentRGBA, {2, 0, 1, 1}}),
                 OfxHostError);
}

TEST(HostImage, SeesAWriteAnywhereOutsideTheWindow) {
    for (bool negative : {false, true}) {
        HostImage image({kOfxBitDepthFloat, kOfxImageComponentRGBA, {0, 0, 6, 5}, negative, 8});
        const OfxRectI window{1, 1, 5, 4};
        for (int y = window.y1; y < window.y2; ++y) {
            for (int x = window.x1; x < window.x2; ++x) *image.samples<float>(x, y) = 0.5f;
        }
        EXPECT_TRUE(image.untouchedOutside(window));
        EXPECT_TRUE(image.guardsIntact());
        // One byte at a time: the pixels around the window, the row padding, the guards.
        const std::pair<int, int> around[] = {{0, 1}, {5, 1}, {1, 0}, {4, 4}};
        for (const auto& p : around) {
            std::uint8_t* byte = image.pixel(p.first, p.second) + 3;
            *byte ^= 1;
            EXPECT_FALSE(image.untouchedOutside(window)) << p.first << "," << p.second;
            *byte ^= 1;
        }
        std::uint8_t* padding = image.pixel(5, 2) + image.pixelBytes();
        *padding ^= 1;
        EXPECT_FALSE(image.untouchedOutside(window));
        EXPECT_FALSE(image.untouchedOutside({0, 0, 6, 5}));
        *padding ^= 1;
        std::uint8_t* beforeFirst =
            static_cast<std::uint8_t*>(negative ? image.pixel(0, 4) : image.pixel(0, 0)) - 1;
        *beforeFirst ^= 1;
        EXPECT_FALSE(image.guardsIntact());
        EXPECT_FALSE(image.untouchedOutside(window));
        *beforeFirst ^= 1;
        EXPECT_TRUE(image.untouchedOutside(window));
    }
}

// Bounds of no width or no height are an image a host may hand over: its data points where its
// pixels would start, and it has no pixel to give.
TEST(HostImage, WithoutPixelsStillHasWhereTheyWouldStart) {
    const OfxRectI bounds[] = {{3, 2, 3, 9}, {-4, 5, 6, 5}, {0, 0, 0, 0}};
    for (const OfxRectI& b : bounds) {
        HostImage image({kOfxBitDepthFloat, kOfxImageComponentRGBA, b, true, 4});
        EXPECT_NE(image.data(), nullptr);
        EXPECT_THROW(image.pixel(b.x1, b.y1), OfxHostError);
        EXPECT_TRUE(image.untouchedOutside({0, 0, 0, 0}));
    }
}

TEST(Tiles, CoverTheWindowOnceEach) {
    struct Case {
        OfxRectI window;
        int columns, rows;
    };
    const Case cases[] = {
        {{0, 0, 64, 32}, 1, 1}, {{0, 0, 64, 32}, 2, 3},   {{-5, 7, 12, 10}, 4, 3},
        {{0, 0, 3, 2}, 3, 2},   {{10, 10, 11, 40}, 1, 7},
    };
    for (const Case& c : cases) {
        const std::vector<OfxRectI> tiles = splitIntoTiles(c.window, c.columns, c.rows);
        EXPECT_EQ(tiles.size(), static_cast<std::size_t>(c.columns * c.rows));
        std::multiset<std::pair<int, int>> covered;
        for (const OfxRectI& t : tiles) {
            EXPECT_LT(t.x1, t.x2);
            EXPECT_LT(t.y1, t.y2);
            for (int y = t.y1; y < t.y2; ++y) {
                for (int x = t.x1; x < t.x2; ++x) covered.insert({x, y});
            }
        }
        std::multiset<std::pair<int, int>> window;
        for (int y = c.window.y1; y < c.window.y2; ++y) {
            for (int x = c.window.x1; x < c.window.x2; ++x) window.insert({x, y});
        }
        EXPECT_EQ(covered, window);
    }
    EXPECT_THROW(splitIntoTiles({0, 0, 4, 4}, 0, 1), OfxHostError);
}

// A window a host should never ask for is still cut edge to edge, from its first corner to its
// second, however far apart they lie and whichever way round.
TEST(Tiles, CutWindowsAcrossTheWholeRangeOfInt) {
    const OfxRectI windows[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, 0, INT_MIN, 1}};
    for (const OfxRectI& window : windows) {
        const std::vector<OfxRectI> tiles = splitIntoTiles(window, 3, 2);
        ASSERT_EQ(tiles.size(), 6u);
        for (int r = 0; r < 2; ++r) {
            const OfxRectI* row = &tiles[static_cast<std::size_t>(3 * r)];
            EXPECT_EQ(row[0].x1, window.x1);
            EXPECT_EQ(row[0].x2, row[1].x1);
            EXPECT_EQ(row[1].x2, row[2].x1);
            EXPECT_EQ(row[2].x2, window.x2);
            EXPECT_EQ(row[0].y1, r == 0 ? window.y1 : tiles[0].y2);
            EXPECT_EQ(row[2].y2, r == 0 ? tiles[3].y1 : window.y2);
        }
        EXPECT_NE(tiles[1].x1, window.x1);
        EXPECT_NE(tiles[1].x1, window.x2);
    }
}

}  // namespace
