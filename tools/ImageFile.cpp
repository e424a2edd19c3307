#include "ImageFile.h"

#include "ToolError.h"

#include <OpenImageIO/filesystem.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace zqf {
namespace tool {

namespace {

// Alpha as stored: no premultiplication on the way in or out, or an untouched pixel would not
// come back as it went.
const char* const kUnassociatedAlpha = "oiio:UnassociatedAlpha";

// Integers are read as integers, so that the mapping to the world sees the file's own values.
template <class T>
void readSamplesAs(OIIO::ImageInput& in, const std::string& path, Image& image) {
    std::vector<T> raw(image.samples.size());
    if (!in.read_image(0, 0, 0, image.spec.nchannels, OIIO::BaseTypeFromC<T>::value, raw.data()))
        throw Failure("cannot read " + path + ": " + in.geterror());
    std::copy(raw.begin(), raw.end(), image.samples.begin());
}

// Integer samples leave as the integers they are, so OpenImageIO scales them by their own full
// scale when the file's type differs.
template <class T>
bool writeSamplesAs(OIIO::ImageOutput& out, const Image& image) {
    const std::vector<T> raw(image.samples.begin(), image.samples.end());
    return out.write_image(OIIO::BaseTypeFromC<T>::value, raw.data());
}

// The data type a format holds nearest to the one given. OpenImageIO would narrow a float image
// to 8 bits in PNG and a 16-bit one to half in EXR; these keep more.
OIIO::TypeDesc nearestHeldType(const std::string& formatName, OIIO::TypeDesc wanted) {
    const bool eightBit = wanted == OIIO::TypeDesc::UINT8;
    if (formatName == "png") return eightBit ? OIIO::TypeDesc::UINT8 : OIIO::TypeDesc::UINT16;
    if (formatName == "jpeg") return OIIO::TypeDesc::UINT8;
    if (formatName == "openexr") {
        if (wanted == OIIO::TypeDesc::HALF || eightBit) return OIIO::TypeDesc::HALF;
        return OIIO::TypeDesc::FLOAT;
    }
    return wanted;
}

// The image without its alpha channel, for formats that hold none.
Image withoutAlpha(const Image& image) {
    const OIIO::ImageSpec& spec = image.spec;
    Image out;
    out.spec = spec;
    out.kind = image.kind;
    out.spec.channelnames.erase(out.spec.channelnames.begin() + spec.alpha_channel);
    if (!out.spec.channelformats.empty())
        out.spec.channelformats.erase(out.spec.channelformats.begin() + spec.alpha_channel);
    out.spec.nchannels = spec.nchannels - 1;
    out.spec.alpha_channel = -1;
    out.samples.reserve(image.samples.size() / spec.nchannels * out.spec.nchannels);
    for (std::size_t i = 0; i < image.samples.size(); ++i)
        if (static_cast<int>(i % spec.nchannels) != spec.alpha_channel)
            out.samples.push_back(image.samples[i]);
    return out;
}

// The temporary file beside the target: hidden, and unique to this process.
std::string temporaryPathFor(const std::string& path) {
    const std::string dir = OIIO::Filesystem::parent_path(path);
    const std::string name = "." + OIIO::Filesystem::filename(path) + ".tmp" +
                             std::to_string(static_cast<long>(getpid()));
    return dir.empty() ? name : dir + "/" + name;
}

void writeTo(OIIO::ImageOutput& out, const std::string& target, const std::string& temporary,
             const Image& image) {
    OIIO::ImageSpec spec = image.spec;
    spec.set_format(nearestHeldType(out.format_name(), image.spec.format));
    spec.channelformats.clear();
    spec.attribute(kUnassociatedAlpha, 1);
    // A tiled input keeps its tiles only in a format that has them.
    if (!out.supports("tiles")) {
        spec.tile_width = 0;
        spec.tile_height = 0;
        spec.tile_depth = 1;
    }
    if (!out.open(temporary, spec))
        throw Failure("cannot write " + target + ": " + out.geterror());
    bool written = false;
    switch (image.kind) {
    case SampleKind::Uint8: written = writeSamplesAs<unsigned char>(out, image); break;
    case SampleKind::Uint16: written = writeSamplesAs<unsigned short>(out, image); break;
    case SampleKind::Float: written = writeSamplesAs<float>(out, image); break;
    }
    const bool closed = out.close();
    if (!written || !closed) throw Failure("cannot write " + target + ": " + out.geterror());
}

}  // namespace

SampleKind sampleKindOf(OIIO::TypeDesc format) {
    if (format == OIIO::TypeDesc::UINT8) return SampleKind::Uint8;
    if (format == OIIO::TypeDesc::UINT16) return SampleKind::Uint16;
    return SampleKind::Float;
}

Image readImage(const std::string& path) {
    OIIO::ImageSpec config;
    config.attribute(kUnassociatedAlpha, 1);
    std::unique_ptr<OIIO::ImageInput> in = OIIO::ImageInput::open(path, &config);
    if (!in) throw Failure("cannot read " + path + ": " + OIIO::geterror());
    Image image;
    image.spec = in->spec();
    if (image.spec.deep) throw Failure("cannot read " + path + ": deep images are not supported");
    if (image.spec.nchannels < 1 || image.spec.width < 1 || image.spec.height < 1)
        throw Failure("cannot read " + path + ": the image has no pixels");
    image.kind = sampleKindOf(image.spec.format);
    image.samples.resize(image.spec.image_pixels() * image.spec.nchannels);
    switch (image.kind) {
    case SampleKind::Uint8: readSamplesAs<unsigned char>(*in, path, image); break;
    case SampleKind::Uint16: readSamplesAs<unsigned short>(*in, path, image); break;
    case SampleKind::Float: readSamplesAs<float>(*in, path, image); break;
    }
    return image;
}

void writeImage(const std::string& path, const Image& image) {
    std::unique_ptr<OIIO::ImageOutput> out = OIIO::ImageOutput::create(path);
    if (!out) throw Failure("cannot write " + path + ": " + OIIO::geterror());
    const bool dropAlpha = image.spec.alpha_channel >= 0 && !out->supports("alpha");
    const std::string temporary = temporaryPathFor(path);
    try {
        writeTo(*out, path, temporary, dropAlpha ? withoutAlpha(image) : image);
    } catch (...) {
        std::remove(temporary.c_str());
        throw;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        std::remove(temporary.c_str());
        throw Failure("cannot write " + path + ": " + reason);
    }
}

}  // namespace tool
}  // namespace zqf
