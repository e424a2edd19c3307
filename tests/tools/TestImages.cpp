#include "TestImages.h"

#include <cstring>
#include <memory>
#include <stdexcept>

namespace zqf {
namespace tooltest {

namespace {

template <class T>
std::vector<T> converted(const std::vector<double>& samples) {
    return std::vector<T>(samples.begin(), samples.end());
}

// Integers as the integers they are, floats widened exactly.
template <class T>
std::vector<double> readAs(OIIO::ImageInput& in, std::size_t count) {
    std::vector<T> raw(count);
    if (!in.read_image(0, 0, 0, in.spec().nchannels, OIIO::BaseTypeFromC<T>::value, raw.data()))
        throw std::runtime_error("cannot read " + in.geterror());
    return std::vector<double>(raw.begin(), raw.end());
}

}  // namespace

void writeTestImage(const std::string& path, const TestImage& image) {
    OIIO::ImageSpec spec(image.width, image.height, image.channels, image.type);
    spec.attribute("oiio:UnassociatedAlpha", 1);
    spec.tile_width = spec.tile_height = image.tile;
    std::unique_ptr<OIIO::ImageOutput> out = OIIO::ImageOutput::create(path);
    if (!out || !out->open(path, spec)) throw std::runtime_error("cannot write " + path);
    bool ok = false;
    if (image.type == OIIO::TypeDesc::UINT8) {
        ok = out->write_image(image.type, converted<unsigned char>(image.samples).data());
    } else if (image.type == OIIO::TypeDesc::UINT16) {
        ok = out->write_image(image.type, converted<unsigned short>(image.samples).data());
    } else {
        ok = out->write_image(OIIO::TypeDesc::FLOAT, converted<float>(image.samples).data());
    }
    if (!ok || !out->close()) throw std::runtime_error("cannot write " + path);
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
    std::memcpy(bits.data(), samples.data(), samples.size() * sizeof(float));
    return bits;
}

}  // namespace tooltest
}  // namespace zqf
