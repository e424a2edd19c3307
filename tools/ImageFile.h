// Image files through OpenImageIO, a band of rows at a time, so that no frame is held whole
// beyond the host's worlds. Samples of a band are held as floats in the file's own terms (see
// SampleKind): integers as their raw values, floats as they are. OUTPUT is written to a hidden
// temporary file beside it and renamed into place only when complete.
#pragma once

#include "ChannelMapping.h"

#include <OpenImageIO/imageio.h>

#include <memory>
#include <string>
#include <vector>

namespace zqf {
namespace tool {

SampleKind sampleKindOf(OIIO::TypeDesc format);

class InputFile {
public:
    // Throws Failure naming the file and the reason (a folder, no pixels, deep data, unreadable),
    // Refusal for a file of several subimages or parts, of which one would be silently taken.
    explicit InputFile(const std::string& path);
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::string& path() const { return path_; }
    const OIIO::ImageSpec& spec() const { return in_->spec(); }
    std::string formatName() const { return in_->format_name(); }
    SampleKind kind() const { return kind_; }

    // Rows a band holds, except the last: 64 or more, whole rows of tiles for a tiled file.
    int bandRows() const;
    // Rows yBegin to yEnd (0 being the top of the data window), every channel interleaved.
    void readRows(int yBegin, int yEnd, std::vector<float>& samples);

private:
    std::string path_;
    std::unique_ptr<OIIO::ImageInput> in_;
    SampleKind kind_;
};

// The writer that the path's extension names; Refusal when no writer knows it.
std::unique_ptr<OIIO::ImageOutput> writerFor(const std::string& path);

class OutputFile {
public:
    // Opens the temporary file with the image layout as it is to be written; `premultiplied`:
    // whether its colour is premultiplied by its alpha, for formats that record it. Throws Failure
    // naming the target; an interrupt from now on removes the temporary file.
    OutputFile(const std::string& path, std::unique_ptr<OIIO::ImageOutput> writer,
               const OIIO::ImageSpec& spec, bool premultiplied = false);
    // Unless committed: the temporary file is closed and removed, the target untouched.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // The next band in order, of whole rows of tiles for a tiled file, every channel of the written
    // spec interleaved, samples of `kind`.
    void writeRows(int yBegin, int yEnd, SampleKind kind, const std::vector<float>& samples);
    // Closes the file and renames it onto the target; throws Failure naming the target.
    void commit();

private:
    std::string path_;
    std::string temporary_;
    std::unique_ptr<OIIO::ImageOutput> out_;
    OIIO::ImageSpec spec_;
    bool open_ = false;
};

// A whole image held in memory (a chart), written in one band.
struct Image {
    OIIO::ImageSpec spec;
    SampleKind kind = SampleKind::kFloat;
    std::vector<float> samples;
};

void writeImage(const std::string& path, const Image& image);

}  // namespace tool
}  // namespace zqf
