// zqf-host against files it cannot use: cut short, damaged, of no pixels, a folder, a channel
// count the output format cannot hold, an output folder nobody may write, and a sequence with a
// frame missing. Each ends with status 1 and a message naming the file, and writes nothing.
#include "TestImages.h"
#include "ToolProcess.h"

#include <OpenImageIO/filesystem.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zqf {
namespace tooltest {
namespace {

std::string readBytes(const std::string& path) {
    std::string bytes;
    if (!OIIO::Filesystem::read_text_file(path, bytes)) ADD_FAILURE() << "cannot read " << path;
    return bytes;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    OIIO::Filesystem::write_text_file(path, bytes);
}

// Appends v as four bytes, high byte first for PNG and low byte first for OpenEXR: 0x3F800000 with
// bigEndian false becomes 00 00 80 3F.
void put32(std::string& s, std::uint32_t v, bool bigEndian) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (bigEndian ? 24 - 8 * i : 8 * i));
}

// The CRC-32 that PNG chunks carry: the register starts at all ones, bits are taken from the low
// end, and the result is inverted. Reading each byte as unsigned char matters, since a negative
// char would spread its sign over the upper 24 bits of crc.
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        // 0u - 1u is all ones and 0u - 0u is zero, so the polynomial is mixed in only when the bit
        // shifted out was 1.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length counts the data alone, while the checksum covers type and data. A chunk without data,
// such as IEND, therefore still takes 12 bytes.
std::string pngChunk(const std::string& type, const std::string& data) {
    std::string chunk;
    put32(chunk, static_cast<std::uint32_t>(data.size()), true);
    chunk += type + data;
    put32(chunk, crc32(type + data), true);
    return chunk;
}

// A PNG whose header, checksums and all, declares 0 x 0 pixels.
std::string zeroPixelPng() {
    std::string header;
    put32(header, 0, true);
    put32(header, 0, true);
    // The explicit length keeps the zero bytes, which would otherwise end the literal, and brings
    // the header to the 13 bytes IHDR needs.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
           pngChunk("IEND", "");
}

// Name and type are each closed by a zero byte, then come the value's size and the value. Adding
// the char '\0' stores that byte, where a "\0" literal would append nothing.
std::string exrAttribute(const std::string& name, const std::string& type,
                         const std::string& value) {
    std::string a = name + '\0' + type + '\0';
    put32(a, static_cast<std::uint32_t>(value.size()), false);
    return a + value;
}

// An OpenEXR header of three half channels whose data window holds no pixel.
std::string zeroPixelExr() {
    std::string channels;
    for (const char* name : {"B", "G", "R"}) {
        channels += std::string(name) + '\0';
        put32(channels, 1, false);         // half
        channels += std::string(4, '\0');  // linear, reserved
        put32(channels, 1, false);         // x sampling
        put32(channels, 1, false);         // y sampling
    }
    // An empty name closes the channel list, after 18 bytes for each channel.
    channels += '\0';
    std::string empty, unit;
    // As signed corners this is (0, 0) to (-1, -1). Corners are inclusive, so the width is -1 - 0
    // + 1 = 0, while unit, from (0, 0) to (0, 0), is one pixel.
    for (std::uint32_t v : {0u, 0u, 0xFFFFFFFFu, 0xFFFFFFFFu}) put32(empty, v, false);
    for (std::uint32_t v : {0u, 0u, 0u, 0u}) put32(unit, v, false);
    std::string one;
    put32(one, 0x3F800000u, false);
    std::string exr("\x76\x2f\x31\x01\x02\x00\x00\x00", 8);
    exr += exrAttribute("channels", "chlist", channels);
    exr += exrAttribute("compression", "compression", std::string(1, '\0'));
    exr += exrAttribute("dataWindow", "box2i", empty);
    exr += exrAttribute("displayWindow", "box2i", unit);
    exr += exrAttribute("lineOrder", "lineOrder", std::string(1, '\0'));
    exr += exrAttribute("pixelAspectRatio", "float", one);
    exr += exrAttribute("screenWindowCenter", "v2f", std::string(8, '\0'));
    exr += exrAttribute("screenWindowWidth", "float", one);
    // This zero byte stands where another attribute's name would begin, and so ends the header.
    return exr + '\0';
}

// The bytes with `count` bytes inverted from `at` on.
std::string damaged(std::string bytes, std::size_t at, std::size_t count) {
    // Inverting changes a byte whatever it held, so the damage is never a no-op. A range running
    // past the end is cut off there.
    for (std::size_t i = at; i < at + count && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(~bytes[i]);
    return bytes;
}

// One run of the tool that must fail. The output follows the same path rule as the input, and verb
// also picks which of the two paths the message has to name.
struct BadCase {
    const char* what;
    std::string input;  // scratch names, or a path of its own when it starts with '/'
    std::string output;
    const char* verb;  // "read" the input or "write" the output
};

class BadFileTest : public ::testing::Test {
protected:
    // Runs before each test. The cut and damaged files are made from the bytes of the good ones,
    // so those have to be written first.
    void SetUp() override {
        std::vector<double> rgb, rgba, five;
        for (int i = 0; i < 8 * 6; ++i) {
            for (double v : {double(i % 256), 200.0, 17.0}) rgb.push_back(v);
            for (double v : {0.01 * i, 2.5, -0.5, 1.0}) rgba.push_back(v);
            for (double v : {0.01 * i, 2.5, -0.5, 1.0, 7.0}) five.push_back(v);
        }
        writeTestImage(scratch_.path("good.png"), {8, 6, 3, OIIO::TypeDesc::UINT8, rgb});
        writeTestImage(scratch_.path("good.exr"), {8, 6, 4, OIIO::TypeDesc::HALF, rgba});
        writeTestImage(scratch_.path("five.exr"), {8, 6, 5, OIIO::TypeDesc::FLOAT, five});
        const std::string png = readBytes(scratch_.path("good.png"));
        const std::string exr = readBytes(scratch_.path("good.exr"));
        writeBytes(scratch_.path("half.png"), png.substr(0, png.size() / 2));
        // Eight bytes are the whole PNG signature, so the file is recognisable but has no chunk.
        writeBytes(scratch_.path("signature.png"), png.substr(0, 8));
        writeBytes(scratch_.path("half.exr"), exr.substr(0, exr.size() / 2));
        writeBytes(scratch_.path("short.exr"), exr.substr(0, exr.size() - 10));
        writeBytes(scratch_.path("empty.exr"), "");
        // Skips the four letters of the type and the first four data bytes. The chunk's stored
        // checksum stays as it was and no longer matches the data.
        writeBytes(scratch_.path("idat.png"), damaged(png, png.find("IDAT") + 8, 6));
        // sizeof counts both strings with their closing zeros, 17 bytes, and 4 more skip the size
        // field. The 16 bytes inverted are the window's corners: (0, 0) to (7, 5) becomes (-1, -1)
        // to (-8, -6), whose maximum lies below its minimum.
        writeBytes(scratch_.path("window.exr"),
                   damaged(exr, exr.find("dataWindow") + sizeof("dataWindow\0box2i") + 4, 16));
        writeBytes(scratch_.path("zero.png"), zeroPixelPng());
        writeBytes(scratch_.path("zero.exr"), zeroPixelExr());
        OIIO::Filesystem::create_directory(scratch_.path("folder.exr"));
    }

    std::string pathOf(const std::string& name) const {
        return name[0] == '/' ? name : scratch_.path(name);
    }

    // The fixture is built anew for each test, so files left by one test are not in another's
    // listing.
    ScratchDir scratch_;
};

TEST_F(BadFileTest, FilesThatCannotBeUsedFailNamingTheFileAndWriteNothing) {
    const BadCase cases[] = {
        {"a PNG cut in half", "half.png", "out.png", "read"},
        {"a PNG of its signature alone", "signature.png", "out.png", "read"},
        {"an OpenEXR file cut in its header", "half.exr", "out.exr", "read"},
        {"an OpenEXR file cut in its pixels", "short.exr", "out.exr", "read"},
        {"an empty file", "empty.exr", "out.exr", "read"},
        {"a PNG with damaged pixel data", "idat.png", "out.png", "read"},
        {"an OpenEXR file with a damaged data window", "window.exr", "out.exr", "read"},
        {"a PNG of zero pixels", "zero.png", "out.png", "read"},
        {"an OpenEXR file of zero pixels", "zero.exr", "out.exr", "read"},
        {"a folder as input", "folder.exr", "out.exr", "read"},
        {"five channels into a PNG", "five.exr", "out.png", "write"},
        {"an output folder under /proc", "good.png", "/proc/zqf-bad-file-test.png", "write"},
        {"an output folder that is a file", "good.png", "good.exr/out.png", "write"},
    };
    // Listed after SetUp and compared after each run, so a stray file under a name other than the
    // output's is noticed too.
    const std::vector<std::string> before = scratch_.names();
    for (const BadCase& c : cases) {
        const std::string input = pathOf(c.input), output = pathOf(c.output);
        const ToolRun run = runTool({"render", "clamp", input, output}, scratch_);
        EXPECT_EQ(run.status, 1) << c.what << "\n" << run.err;
        // Wrapped in std::string because == on two const char* would compare addresses, not text.
        const std::string named = std::string(c.verb) == "read" ? input : output;
        EXPECT_NE(run.err.find("zqf-host: cannot " + std::string(c.verb) + " " + named + ": "),
                  std::string::npos)
            << c.what << "\nsaid: " << run.err;
        EXPECT_EQ(run.out, "") << c.what;
        // The listing covers the scratch folder alone; this check also reaches the output under
        // /proc.
        EXPECT_FALSE(OIIO::Filesystem::exists(output)) << c.what;
        EXPECT_EQ(scratch_.names(), before) << c.what;
    }
}

// A frame missing from a sequence stops it there, naming the frame; every frame before it is
// whole: the same file as rendering that frame on its own.
TEST_F(BadFileTest, AMissingFrameStopsTheSequenceAndTheFramesBeforeItAreWhole) {
    // The samples depend on the frame number, the first being 0.5, 1.0 and 1.5 in turn, so a frame
    // rendered from the wrong input would show.
    for (int frame = 1; frame <= 3; ++frame) {
        std::vector<double> samples;
        for (int i = 0; i < 4 * 3; ++i) {
            for (double v : {0.5 * frame + 0.01 * i, 3.0 - frame, 0.125 * i, 1.0})
                samples.push_back(v);
        }
        writeTestImage(scratch_.path("in.000" + std::to_string(frame) + ".exr"),
                       {4, 3, 4, OIIO::TypeDesc::FLOAT, samples});
    }
    // The # stands for a four-digit frame number. The range asks for 1 to 5 but only 1 to 3 exist,
    // so the run has to stop at 4.
    const ToolRun run = runTool({"render", "soft_clip", scratch_.path("in.#.exr"),
                                 scratch_.path("out.#.exr"), "--frames", "1-5"},
                                scratch_);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("zqf-host: cannot read " + scratch_.path("in.0004.exr") + ": "),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(scratch_.exists("out.0004.exr"));
    EXPECT_FALSE(scratch_.exists("out.0005.exr"));
    for (int frame = 1; frame <= 3; ++frame) {
        const std::string n = std::to_string(frame);
        ASSERT_EQ(runTool({"render", "soft_clip", scratch_.path("in.000" + n + ".exr"),
                           scratch_.path("alone." + n + ".exr")},
                          scratch_)
                      .status,
                  0);
        const std::vector<unsigned> alone = floatBits(scratch_.path("alone." + n + ".exr"));
        // Two empty results would compare equal below, so the lone render must have given samples.
        EXPECT_FALSE(alone.empty());
        EXPECT_EQ(floatBits(scratch_.path("out.000" + n + ".exr")), alone) << "frame " << frame;
    }
}

}  // namespace
}  // namespace tooltest
}  // namespace zqf
