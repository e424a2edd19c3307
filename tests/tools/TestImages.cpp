/*
 * Turns lists of samples held as doubles into image files and back again. Writing derives a header
 * from the test image, then narrows the samples to a buffer type that suits the file; reading
 * chooses the buffer from the file's own format and widens it to double. Integers are never scaled
 * to 0 to 1 on either path, so tests can compare raw values. A file that cannot be opened, or a
 * failed write or close, ends in an exception.
 */
#include "TestImages.h"

#include <cstring>
#include <memory>
#include <stdexcept>

namespace zqf {
namespace tooltest {

namespace {

// Converts by value without scaling: 255 stays 255 and a fraction is cut off for integer types.
// Samples must fit T, since converting an out-of-range double is undefined.
template <class T>
std::vector<T> converted(const std::vector<double>& samples) {
    return std::vector<T>(samples.begin(), samples.end());
}

// Integers as the integers they are, floats widened exactly.
template <class T>
std::vector<double> readAs(OIIO::ImageInput& in, std::size_t count) {
    // count must be width * height * channels, because read_image fills that many values.
    std::vector<T> raw(count);
    if (!in.read_image(0, 0, 0, in.spec().nchannels, OIIO::BaseTypeFromC<T>::value, raw.data()))
        throw std::runtime_error("cannot read " + in.geterror());
    return std::vector<double>(raw.begin(), raw.end());
}

OIIO::ImageSpec specOf(const TestImage& image) {
    OIIO::ImageSpec spec(image.width, image.height, image.channels, image.type);
    // Declares the colour as not multiplied by alpha, so that the samples are taken as they are
    // given.
    spec.attribute("oiio:UnassociatedAlpha", image.premultiplied ? 0 : 1);
    spec.tile_width = spec.tile_height = image.tile;
    if (!image.channelNames.empty()) {
        spec.channelnames = image.channelNames;
        // The default alpha index belongs to the default names. With names of its own the image
        // has alpha only where a channel is exactly "A"; layer names such as diffuse.R leave it at
        // -1. There must be a name for each channel.
        spec.alpha_channel = -1;
        for (int c = 0; c < image.channels; ++c)
            if (image.channelNames[c] == "A") spec.alpha_channel = c;
    }
    if (!image.compression.empty()) spec.attribute("compression", image.compression);
    return spec;
}

bool writePixels(OIIO::ImageOutput& out, const TestImage& image) {
    bool ok = false;
    if (image.type == OIIO::TypeDesc::UINT8) {
        ok = out.write_image(image.type, converted<unsigned char>(image.samples).data());
    } else if (image.type == OIIO::TypeDesc::UINT16) {
        ok = out.write_image(image.type, converted<unsigned short>(image.samples).data());
    } else {
        // The type given here describes the buffer, not the file: for a HALF image OpenImageIO
        // converts the floats to the type in the header.
        ok = out.write_image(OIIO::TypeDesc::FLOAT, converted<float>(image.samples).data());
    }
    return ok;
}

}  // namespace

void writeTestImage(const std::string& path, const TestImage& image) {
    std::unique_ptr<OIIO::ImageOutput> out = OIIO::ImageOutput::create(path);
    if (!out || !out->open(path, specOf(image))) throw std::runtime_error("cannot write " + path);
    // Closing can still write data, so its failure counts as a failed write.
    if (!writePixels(*out, image) || !out->close())
        throw std::runtime_error("cannot write " + path);
}

void writeMultiPartExr(const std::string& path, const std::vector<TestImage>& parts) {
    // OpenEXR needs the headers of all parts when the file is opened, before any pixels.
    std::vector<OIIO::ImageSpec> specs;
    for (const TestImage& part : parts) specs.push_back(specOf(part));
    std::unique_ptr<OIIO::ImageOutput> out = OIIO::ImageOutput::create(path);
    if (!out || !out->open(path, int(specs.size()), specs.data()))
        throw std::runtime_error("cannot write " + path);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The first open already stands at part 0; each later part is entered in the order
        // declared.
        if (i > 0 && !out->open(path, specs[i], OIIO::ImageOutput::AppendSubimage))
            throw std::runtime_error("cannot write " + path);
        if (!writePixels(*out, parts[i])) throw std::runtime_error("cannot write " + path);
    }
    if (!out->close()) throw std::runtime_error("cannot write " + path);
}

void writeLargeRamp(const std::string& path, int width, int height) {
    OIIO::ImageSpec spec(width, height, 4, OIIO::TypeDesc::FLOAT);
    // Uncompressed, so the file is at least as large as its pixels, 16 bytes each.
    spec.attribute("compression", "none");
    std::unique_ptr<OIIO::ImageOutput> out = OIIO::ImageOutput::create(path);
    if (!out || !out->open(path, spec)) throw std::runtime_error("cannot write " + path);
    std::vector<float> row(std::size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float* p = &row[std::size_t(x) * 4];
            // Evaluated in float from the left, so nothing is lost to integer division: a width of
            // 4 gives 0, 1, 2, 3.
            p[0] = 4.0f * x / width;
            p[1] = 2.0f * y / height;
            p[2] = 0.5f;
            p[3] = 1.0f;
        }
        if (!out->write_scanline(y, 0, OIIO::TypeDesc::FLOAT, row.data()))
            throw std::runtime_error("cannot write " + path);
    }
    if (!out->close()) throw std::runtime_error("cannot write " + path);
}

bool readsAsStraight(const std::string& path) {
    OIIO::ImageSpec config;
    // Without this hint OpenImageIO multiplies straight colour by alpha while reading.
    config.attribute("oiio:UnassociatedAlpha", 1);
    std::unique_ptr<OIIO::ImageInput> in = OIIO::ImageInput::open(path, &config);
    if (!in) throw std::runtime_error("cannot read " + path);
    return in->spec().get_int_attribute("oiio:UnassociatedAlpha", 0) != 0;
}

OIIO::ImageSpec readTestSpec(const std::string& path) {
    std::unique_ptr<OIIO::ImageInput> in = OIIO::ImageInput::open(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    return in->spec();
}

TestImage readTestImage(const std::string& path) {
    OIIO::ImageSpec config;
    config.attribute("oiio:UnassociatedAlpha", 1);
    std::unique_ptr<OIIO::ImageInput> in = OIIO::ImageInput::open(path, &config);
    if (!in) throw std::runtime_error("cannot read " + path);
    const OIIO::ImageSpec& spec = in->spec();
    TestImage image;
    image.width = spec.width;
    image.height = spec.height;
    image.channels = spec.nchannels;
    image.type = spec.format;
    // Only size, type and samples are filled in; names and compression come from readTestSpec.
    const std::size_t count = spec.image_pixels() * spec.nchannels;
    if (spec.format == OIIO::TypeDesc::UINT8) {
        image.samples = readAs<unsigned char>(*in, count);
    } else if (spec.format == OIIO::TypeDesc::UINT16) {
        image.samples = readAs<unsigned short>(*in, count);
    } else {
        image.samples = readAs<double>(*in, count);
    }
    return image;
}

std::vector<unsigned> floatBits(const std::string& path) {
    std::unique_ptr<OIIO::ImageInput> in = OIIO::ImageInput::open(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    const OIIO::ImageSpec& spec = in->spec();
    std::vector<float> samples(spec.image_pixels() * spec.nchannels);
    in->read_image(0, 0, 0, spec.nchannels, OIIO::TypeDesc::FLOAT, samples.data());
    std::vector<unsigned> bits(samples.size());
    // Bits tell 0.0 from -0.0 and let equal NaNs match, which comparing floats does not.
    std::memcpy(bits.data(), samples.data(), samples.size() * sizeof(float));
    return bits;
}

}  // namespace tooltest
}  // namespace zqf
