// Which source and output images the OFX glue renders and which it refuses, and the views it hands
// the core.
#include "ImageCheck.h"
#include "ofxImageEffect.h"

#include <gtest/gtest.h>

#include <functional>

namespace zqf {
namespace ofx {
namespace {

// Only the address matters: the 16-byte alignment makes pixels + 2 aligned for shorts but not for
// floats. The array is far smaller than the images that point to it, so nothing may read pixels
// through them.
alignas(16) unsigned char pixels[16];

// An RGBA float image of bounds (-2, -1)-(30, 20), rows 32 pixels of 16 bytes long.
ImageFacts goodImage() {
    // Bounds are half-open: 30 - (-2) = 32 pixels across and 20 - (-1) = 21 rows. An RGBA float
    // pixel takes 4 * 4 = 16 bytes, so rows are 512 bytes apart with no padding.
    return {kOfxBitDepthFloat, kOfxImageComponentRGBA, {-2, -1, 30, 20}, 32 * 16, pixels, "",
            {1.0, 1.0}};
}

// Lies strictly inside the good image's bounds on all four sides, so a case can pull in one side
// and leave the others covering the window.
const OfxRectI kWindow = {0, 0, 16, 8};

// One change to an otherwise good pair and the text the refusal must contain. The label also ends
// the test's name, so it must be unique and hold only letters, digits or underscores.
struct Refusal {
    const char* what;
    std::function<void(ImageFacts& source, ImageFacts& output, OfxRectI& window)> change;
    const char* reason;  // empty: rendered
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the struct's
// raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* os) { *os << refusal.what; }

class Refusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refusals, NameTheReason) {
    ImageFacts source = goodImage();
    ImageFacts output = goodImage();
    OfxRectI window = kWindow;
    GetParam().change(source, output, window);
    const std::string refusal = renderRefusal(source, output, window);
    // The empty reason needs its own branch: find("") succeeds at position 0 of any string, so the
    // substring check would accept every refusal.
    if (*GetParam().reason) {
        EXPECT_NE(refusal.find(GetParam().reason), std::string::npos) << refusal;
    } else {
        EXPECT_EQ(refusal, "");
    }
}

// Every case starts from fresh good images, so cases cannot affect each other. Row distances are
// judged by magnitude, since a negative one means bottom-up rows: -512 is accepted, while -(512 -
// 4) = -508 is too short for 32 pixels of 16 bytes.
const Refusal kRefusals[] = {
    {"AGoodPair", [](ImageFacts&, ImageFacts&, OfxRectI&) {}, ""},
    {"BoundsEqualToTheWindow",
     [](ImageFacts& s, ImageFacts& o, OfxRectI& w) { w = s.bounds = o.bounds; }, ""},
    {"BottomUpRows", [](ImageFacts& s, ImageFacts&, OfxRectI&) { s.rowBytes = -32 * 16; }, ""},
    {"RgbShorts",
     [](ImageFacts& s, ImageFacts& o, OfxRectI&) {
         // Three 2-byte samples make 6 bytes a pixel, so the rows are exactly 192 bytes.
         s.depth = o.depth = kOfxBitDepthShort;
         s.components = o.components = kOfxImageComponentRGB;
         s.rowBytes = o.rowBytes = 32 * 6;
     },
     ""},
    {"HalfSource", [](ImageFacts& s, ImageFacts&, OfxRectI&) { s.depth = kOfxBitDepthHalf; },
     "the Source image has pixel depth OfxBitDepthHalf"},
    {"AlphaOutput",
     [](ImageFacts&, ImageFacts& o, OfxRectI&) { o.components = kOfxImageComponentAlpha; },
     "the Output image has components OfxImageComponentAlpha"},
    {"NoSourcePixels", [](ImageFacts& s, ImageFacts&, OfxRectI&) { s.data = nullptr; },
     "the Source image has no pixel data"},
    {"MisalignedSourceData", [](ImageFacts& s, ImageFacts&, OfxRectI&) { s.data = pixels + 2; },
     "the Source image's samples are not aligned to their 4 bytes"},
    {"MisalignedOutputRows", [](ImageFacts&, ImageFacts& o, OfxRectI&) { o.rowBytes += 2; },
     "the Output image's samples are not aligned to their 4 bytes"},
    {"ShortsOnEvenAddresses",
     [](ImageFacts& s, ImageFacts& o, OfxRectI&) {
         // Shorts need only 2-byte alignment. The start at pixels + 2 and the row distance of 258
         // bytes are both even but not multiples of 4, so a fixed 4-byte rule would wrongly refuse
         // them.
         s.depth = o.depth = kOfxBitDepthShort;
         s.data = pixels + 2;
         s.rowBytes = o.rowBytes = 32 * 8 + 2;
     },
     ""},
    {"OutputRowsTooShort",
     [](ImageFacts&, ImageFacts& o, OfxRectI&) { o.rowBytes = -(32 * 16 - 4); },
     "the Output image's rows are -508 bytes apart, fewer than its 32 pixels take (512)"},
    {"SourceLeftOfWindowMissing", [](ImageFacts& s, ImageFacts&, OfxRectI&) { s.bounds.x1 = 1; },
     "the Source image's bounds (1, -1)-(30, 20) do not cover the render window (0, 0)-(16, 8)"},
    {"SourceBottomOfWindowMissing", [](ImageFacts& s, ImageFacts&, OfxRectI&) { s.bounds.y1 = 1; },
     "do not cover"},
    {"OutputRightOfWindowMissing", [](ImageFacts&, ImageFacts& o, OfxRectI&) { o.bounds.x2 = 15; },
     "the Output image's bounds"},
    {"OutputTopOfWindowMissing", [](ImageFacts&, ImageFacts& o, OfxRectI&) { o.bounds.y2 = 7; },
     "the Output image's bounds"},
    {"DepthsDiffer",
     [](ImageFacts&, ImageFacts& o, OfxRectI&) {
         // 32 RGBA byte pixels take 128 bytes, so the output is valid by itself and the mismatch
         // with the source is the only reason to refuse.
         o.depth = kOfxBitDepthByte;
         o.rowBytes = 32 * 4;
     },
     "the Source image (OfxBitDepthFloat, OfxImageComponentRGBA) and the Output image "
     "(OfxBitDepthByte, OfxImageComponentRGBA) differ in depth or components"},
    {"ComponentsDiffer",
     [](ImageFacts&, ImageFacts& o, OfxRectI&) { o.components = kOfxImageComponentRGB; },
     "differ in depth or components"},
};

INSTANTIATE_TEST_SUITE_P(Ofx, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& refusal) {
                             return std::string(refusal.param.what);
                         });

// Every declared depth and components is a format the core's kernels take, with OFX's full
// scales: 255, 65535 and 1.
TEST(PixelFormat, DeclaredFormatsAreTheCoreFormats) {
    struct Case {
        const char* depth;
        int bitDepth;
        int fullScale;
    };
    const Case depths[] = {
        {kOfxBitDepthByte, 8, 255}, {kOfxBitDepthShort, 16, 65535}, {kOfxBitDepthFloat, 32, 1}};
    for (const Case& d : depths) {
        for (const char* components : {kOfxImageComponentRGBA, kOfxImageComponentRGB}) {
            SCOPED_TRACE(std::string(d.depth) + " " + components);
            PixelFormat format;
            ASSERT_TRUE(pixelFormatOf(d.depth, components, &format));
            // Converting one side to std::string compares the text; comparing two char pointers
            // would compare addresses.
            EXPECT_EQ(format.order, std::string(components) == kOfxImageComponentRGBA
                                        ? ChannelOrder::Rgba
                                        : ChannelOrder::Rgb);
            EXPECT_EQ(format.bitDepth, d.bitDepth);
            EXPECT_EQ(format.fullScale, d.fullScale);
            EXPECT_TRUE(kernelsTake(format));
        }
    }
    PixelFormat format;
    EXPECT_FALSE(pixelFormatOf(kOfxBitDepthHalf, kOfxImageComponentRGBA, &format));
    EXPECT_FALSE(pixelFormatOf(kOfxBitDepthFloat, kOfxImageComponentAlpha, &format));
}

// OFX windows are half-open, the core's rectangles inclusive; the view's origin is the bounds'
// first pixel, where the image's data points.
TEST(RenderGeometry, WindowAndViewMeetTheCoreConventions) {
    // The exclusive ends 10 and 5 become the inclusive 9 and 4, which leaves a single row, 4.
    const Bounds rect = renderRect({-3, 4, 10, 5});
    EXPECT_EQ(rect.left, -3);
    EXPECT_EQ(rect.top, 4);
    EXPECT_EQ(rect.right, 9);
    EXPECT_EQ(rect.bottom, 4);
    // A window is empty when either extent is zero or negative: the first has no width, the second
    // has y2 below y1.
    EXPECT_TRUE(isEmpty({0, 0, 0, 5}));
    EXPECT_TRUE(isEmpty({0, 5, 3, 4}));
    EXPECT_FALSE(isEmpty({0, 0, 1, 1}));

    ImageFacts image = goodImage();
    // With bottom-up rows the view must keep the data pointer and the negative distance as they
    // are, with no shift to another row; the origin stays at x1, y1.
    image.rowBytes = -512;
    PixelFormat format;
    ASSERT_TRUE(pixelFormatOf(image.depth, image.components, &format));
    const ImageView view = imageView(image, format);
    EXPECT_EQ(view.data, pixels);
    EXPECT_EQ(view.rowBytes, -512);
    EXPECT_EQ(view.x0, -2);
    EXPECT_EQ(view.y0, -1);
}

}  // namespace
}  // namespace ofx
}  // namespace zqf
