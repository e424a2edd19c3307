#include "ImageFile.h"

#include "InterruptGuard.h"
#include "ToolError.h"

#include <OpenImageIO/filesystem.h>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace zqf {
namespace tool {

namespace {

// Alpha as stored: no premultiplication on the way in or out, or an untouched pixel would not
// come back as it went. Read so, a file reports it when its alpha is unassociated (straight).
const char* const kUnassociatedAlpha = "oiio:UnassociatedAlpha";

// Rows of a band: enough to keep the file library's calls few, few enough to stay small.
const int kBandRows = 64;

// Integers are read as integers, so that the mapping to the world sees the file's own values.
template <class T>
bool readRowsAs(OIIO::ImageInput& in, int yBegin, int yEnd, std::vector<float>& samples) {
    const OIIO::ImageSpec& spec = in.spec();
    std::vector<T> raw(samples.size());
    const OIIO::TypeDesc type = OIIO::BaseTypeFromC<T>::value;
    // The library reads scanlines of a tiled file only by dividing by a zero scanline size.
    const bool read =
        spec.tile_width > 0
            ? in.read_tiles(0, 0, spec.x, spec.x + spec.width, spec.y + yBegin, spec.y + yEnd,
                            spec.z, spec.z + 1, 0, spec.nchannels, type, raw.data())
            : in.read_scanlines(0, 0, spec.y + yBegin, spec.y + yEnd, spec.z, 0, spec.nchannels,
                                type, raw.data());
    if (!read) return false;
    std::copy(raw.begin(), raw.end(), samples.begin());
    return true;
}

// Integer samples leave as the integers they are, so OpenImageIO scales them by their own full
// scale when the file's type differs.
template <class T>
bool writeRowsAs(OIIO::ImageOutput& out, int yBegin, int yEnd, const std::vector<float>& samples) {
    const OIIO::ImageSpec& spec = out.spec();
    const std::vector<T> raw(samples.begin(), samples.end());
    const OIIO::TypeDesc type = OIIO::BaseTypeFromC<T>::value;
    if (spec.tile_width > 0)
        return out.write_tiles(spec.x, spec.x + spec.width, spec.y + yBegin, spec.y + yEnd, spec.z,
                               spec.z + 1, type, raw.data());
    return out.write_scanlines(spec.y + yBegin, spec.y + yEnd, spec.z, type, raw.data());
}

// The temporary file beside the target: hidden, and unique to this process.
std::string temporaryPathFor(const std::string& path) {
    const std::string dir = OIIO::Filesystem::parent_path(path);
    const std::string name = "." + OIIO::Filesystem::filename(path) + ".tmp" +
                             std::to_string(static_cast<long>(getpid()));
    return dir.empty() ? name : dir + "/" + name;
}

}  // namespace

SampleKind sampleKindOf(OIIO::TypeDesc format) {
    if (format == OIIO::TypeDesc::UINT8) return SampleKind::kUint8;
    if (format == OIIO::TypeDesc::UINT16) return SampleKind::kUint16;
    return SampleKind::kFloat;
}

InputFile::InputFile(const std::string& path) : path_(path) {
    if (OIIO::Filesystem::is_directory(path))
        throw Failure("cannot read " + path + ": is a folder");
    OIIO::ImageSpec config;
    config.attribute(kUnassociatedAlpha, 1);
    in_ = OIIO::ImageInput::open(path, &config);
    if (!in_) throw Failure("cannot read " + path + ": " + OIIO::geterror());
    const OIIO::ImageSpec& spec = in_->spec();
    if (spec.deep) throw Failure("cannot read " + path + ": deep images are not supported");
    if (spec.nchannels < 1 || spec.width < 1 || spec.height < 1)
        throw Failure("cannot read " + path + ": the image has no pixels");
    if (in_->seek_subimage(1, 0)) {
        int count = 2;
        while (in_->seek_subimage(count, 0)) ++count;
        throw Refusal(path + " holds " + std::to_string(count) +
                      " subimages (parts); zqf-host renders files of one image only, and would "
                      "lose the others");
    }
    kind_ = sampleKindOf(spec.format);
}

int InputFile::bandRows() const {
    const int tile = in_->spec().tile_width > 0 ? in_->spec().tile_height : 1;
    return (kBandRows + tile - 1) / tile * tile;
}

void InputFile::readRows(int yBegin, int yEnd, std::vector<float>& samples) {
    const OIIO::ImageSpec& spec = in_->spec();
    samples.resize(std::size_t(yEnd - yBegin) * spec.width * spec.nchannels);
    bool read = false;
    switch (kind_) {
    case SampleKind::kUint8:
        read = readRowsAs<unsigned char>(*in_, yBegin, yEnd, samples);
        break;
    case SampleKind::kUint16:
        read = readRowsAs<unsigned short>(*in_, yBegin, yEnd, samples);
        break;
    case SampleKind::kFloat:
        read = readRowsAs<float>(*in_, yBegin, yEnd, samples);
        break;
    }
    if (!read) throw Failure("cannot read " + path_ + ": " + in_->geterror());
}

std::unique_ptr<OIIO::ImageOutput> writerFor(const std::string& path) {
    std::unique_ptr<OIIO::ImageOutput> out = OIIO::ImageOutput::create(path);
    if (!out) {
        OIIO::geterror();  // the library's own words are about plug-ins, not the user's file
        throw Refusal("no image format is known for the extension of " + path +
                      " (such as .exr, .tif, .png, .jpg)");
    }
    return out;
}

OutputFile::OutputFile(const std::string& path, std::unique_ptr<OIIO::ImageOutput> writer,
                       const OIIO::ImageSpec& spec, bool premultiplied)
    : path_(path), temporary_(temporaryPathFor(path)), out_(std::move(writer)), spec_(spec) {
    // TIFF records which alpha it holds, so it is told. Any other writer is told the alpha is
    // unassociated, so that it converts nothing: OpenEXR's is premultiplied by definition and PNG's
    // straight, and a writer told of premultiplied colour for PNG would divide it.
    const bool recordsAlpha = std::strcmp(out_->format_name(), "tiff") == 0;
    spec_.attribute(kUnassociatedAlpha, premultiplied && recordsAlpha ? 0 : 1);
    if (OIIO::Filesystem::is_directory(path))
        throw Failure("cannot write " + path + ": is a folder");
    removeOnInterrupt(temporary_);
    open_ = out_->open(temporary_, spec_);
    if (!open_) {
        std::remove(temporary_.c_str());
        removeNothingOnInterrupt();
        throw Failure("cannot write " + path_ + ": " + out_->geterror());
    }
}

OutputFile::~OutputFile() {
    if (open_) out_->close();
    if (!temporary_.empty()) {
        std::remove(temporary_.c_str());
        removeNothingOnInterrupt();
    }
}

void OutputFile::writeRows(int yBegin, int yEnd, SampleKind kind,
                           const std::vector<float>& samples) {
    bool written = false;
    switch (kind) {
    case SampleKind::kUint8:
        written = writeRowsAs<unsigned char>(*out_, yBegin, yEnd, samples);
        break;
    case SampleKind::kUint16:
        written = writeRowsAs<unsigned short>(*out_, yBegin, yEnd, samples);
        break;
    case SampleKind::kFloat:
        written = writeRowsAs<float>(*out_, yBegin, yEnd, samples);
        break;
    }
    if (!written) throw Failure("cannot write " + path_ + ": " + out_->geterror());
}

void OutputFile::commit() {
    open_ = false;
    if (!out_->close()) throw Failure("cannot write " + path_ + ": " + out_->geterror());
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0)
        throw Failure("cannot write " + path_ + ": " + std::strerror(errno));
    // Renamed: an interrupt now finds nothing to remove, and the destructor leaves the target be.
    temporary_.clear();
    removeNothingOnInterrupt();
}

void writeImage(const std::string& path, const Image& image) {
    OutputFile out(path, writerFor(path), image.spec);
    out.writeRows(0, image.spec.height, image.kind, image.samples);
    out.commit();
}

}  // namespace tool
}  // namespace zqf
