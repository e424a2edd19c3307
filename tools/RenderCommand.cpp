#include "RenderCommand.h"

#include "Edition.h"
#include "FramePattern.h"
#include "FramePremultiplication.h"
#include "ImageFile.h"
#include "MaskFile.h"
#include "OutputPlan.h"
#include "Progress.h"
#include "ToolError.h"
#include "WorldImage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace zqf {
namespace tool {

namespace {

void warn(const std::string& path, const std::string& what) {
    std::cerr << "zqf-host: warning: " << path << ": " << what << "\n";
}

std::string clippedText(std::size_t count, const std::string& where) {
    return std::to_string(count) + " samples outside 0 to 1 clipped by " + where;
}

// Every band of the file into the frame; the count of samples the frame clipped.
std::size_t readFrame(InputFile& in, const ChannelRoles& roles, FrameImage& frame) {
    std::vector<float> band;
    std::size_t clipped = 0;
    const int height = in.spec().height;
    const ImageView view = frame.view();
    for (int y = 0; y < height; y += in.bandRows()) {
        const int end = std::min(height, y + in.bandRows());
        in.readRows(y, end, band);
        clipped +=
            fillFrameRows(band, in.spec().nchannels, in.kind(), roles, y, end, frame.width(), view);
    }
    return clipped;
}

std::size_t countOutsideUnit(const std::vector<float>& samples) {
    return static_cast<std::size_t>(std::count_if(samples.begin(), samples.end(),
                                                  [](float s) { return s < 0.0f || s > 1.0f; }));
}

// A premultiplied frame for an edition that sees straight colour alone: what the input frame held
// before it was divided, row band by row band, for the multiplication after the render.
struct StoredFrame {
    FrameImage* straight = nullptr;  // the input frame, divided; null for no such frame
    SampleKind kind = SampleKind::kFloat;
    int channels = 0;
};

// Rows yBegin to yEnd of the output multiplied again, from the input's own samples of those rows
// entering a band of the world's format as they entered the input frame.
void repremultiplyBand(const StoredFrame& stored, const ChannelRoles& roles,
                       const std::vector<float>& input, FrameImage& output, int yBegin, int yEnd,
                       std::vector<float>& buffer) {
    ImageView band = output.view();
    const int width = output.width();
    const std::size_t pixelBytes = static_cast<std::size_t>(band.format.bitDepth / 8) * 4;
    buffer.resize((std::size_t(yEnd - yBegin) * width * pixelBytes + sizeof(float) - 1) /
                  sizeof(float));
    band.data = buffer.data();
    band.rowBytes = static_cast<std::ptrdiff_t>(width * pixelBytes);
    band.y0 = yBegin;
    fillFrameRows(input, stored.channels, stored.kind, roles, yBegin, yEnd, width, band);
    repremultiplyRows(band, stored.straight->view(), output.view(), width, yBegin, yEnd);
}

// The frame written band by band; channels that pass through are read again from the input, and
// so is a premultiplied input that was divided for the render. Bands of the input's rows suit the
// output too: its tiles, if any, are the input's. Returns the count of samples the output's
// integers clipped.
std::size_t writeFrame(FrameImage& frame, const ChannelRoles& roles, SampleKind kind,
                       const OutputPlan& plan, const InputFile& in, const StoredFrame& stored,
                       OutputFile& out) {
    const int rows = in.bandRows();
    std::unique_ptr<InputFile> again;
    if (passesChannelsThrough(roles, plan.sourceChannels) || stored.straight)
        again.reset(new InputFile(in.path()));
    std::vector<float> input;
    std::vector<float> band;
    std::vector<float> storedBand;
    std::size_t clipped = 0;
    const int height = in.spec().height;
    const int inputChannels = again ? again->spec().nchannels : 0;
    const ImageView view = frame.view();
    for (int y = 0; y < height; y += rows) {
        const int end = std::min(height, y + rows);
        if (again) again->readRows(y, end, input);
        if (stored.straight) repremultiplyBand(stored, roles, input, frame, y, end, storedBand);
        storeFrameRows(view, frame.width(), roles, kind, plan.sourceChannels, input, inputChannels,
                       y, end, band);
        if (plan.clipsToUnit) clipped += countOutsideUnit(band);
        out.writeRows(y, end, kind, band);
    }
    return clipped;
}

FrameAlpha frameAlphaOf(bool alpha, bool premultiplied) {
    if (!alpha) return FrameAlpha::kNone;
    return premultiplied ? FrameAlpha::kPremultiplied : FrameAlpha::kStraight;
}

// The mask file placed over this input by the two files' pixel coordinates.
void placeMask(Edition& edition, const MaskPlane& mask, const OIIO::ImageSpec& input) {
    edition.setMask(mask, mask.x - input.x, mask.y - input.y, input.height);
}

// One file through the effect. Everything that would be refused is refused before the render.
void renderFile(Edition& edition, const RenderOptions& options, const MaskPlane* mask,
                const std::string& inputPath, const std::string& outputPath) {
    InputFile in(inputPath);
    const ChannelRoles roles = channelRolesOf(in.spec(), options.layer, inputPath);
    std::unique_ptr<OIIO::ImageOutput> writer = writerFor(outputPath);
    const OutputPlan plan = planOutput(in.spec(), in.formatName(), *writer, options.compression);
    const int depth = options.depth != 0 ? options.depth : defaultDepthOf(in.kind());
    const bool alpha = roles.alpha >= 0;
    const bool premultiplied = alpha && takenAsPremultiplied(options.alpha, in.spec());
    const FrameAlpha frameAlpha = frameAlphaOf(alpha, premultiplied);
    const std::unique_ptr<FrameImage> input =
        edition.makeFrame(in.spec().width, in.spec().height, depth, frameAlpha);
    const std::size_t clippedIn = readFrame(in, roles, *input);
    StoredFrame stored;
    std::size_t clippedStraight = 0;
    if (premultiplied && !edition.takesPremultiplied()) {
        clippedStraight = unpremultiplyRows(input->view(), input->width(), 0, in.spec().height);
        stored = {input.get(), in.kind(), in.spec().nchannels};
    }
    const std::unique_ptr<FrameImage> output =
        edition.makeFrame(in.spec().width, in.spec().height, depth, frameAlpha);
    if (mask) placeMask(edition, *mask, in.spec());
    // Opened before the render, so an output that cannot be written fails before the long part.
    OutputFile out(outputPath, std::move(writer), plan.spec, premultiplied);
    edition.render(*input, *output, inputPath);
    const std::size_t clippedOut = writeFrame(*output, roles, in.kind(), plan, in, stored, out);
    out.commit();
    for (const std::string& warning : plan.warnings) warn(outputPath, warning);
    if (clippedIn > 0) warn(outputPath, clippedText(clippedIn, input->holder()));
    if (clippedStraight > 0)
        warn(outputPath, std::to_string(clippedStraight) +
                             " straight colour samples above 1 (colour above its alpha) clipped "
                             "by " +
                             input->holder());
    if (clippedOut > 0)
        warn(outputPath,
             clippedText(clippedOut,
                         "the output's " + std::string(plan.spec.format.c_str()) + " samples"));
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int renderSequence(Edition& edition, const RenderOptions& options, const MaskPlane* mask) {
    const long long total = static_cast<long long>(options.frames.last) - options.frames.first + 1;
    std::vector<std::string> failed;
    {
        Progress progress(options.quiet ? nullptr : stderr, total);
        for (long long i = 0; i < total; ++i) {
            const int frame = static_cast<int>(options.frames.first + i);
            const std::string output = frameName(options.output, frame);
            const auto start = std::chrono::steady_clock::now();
            try {
                renderFile(edition, options, mask, frameName(options.input, frame), output);
            } catch (const std::runtime_error& error) {
                if (!options.keepGoing) throw;
                progress.frameFailed(i + 1, error.what());
                failed.push_back(std::to_string(frame));
                continue;
            }
            progress.frameDone(i + 1, output, secondsSince(start));
        }
    }
    if (failed.empty()) return 0;
    std::string list;
    for (const std::string& frame : failed) list += (list.empty() ? "" : " ") + frame;
    std::cerr << "zqf-host: " << failed.size() << " of " << total << " frames failed: " << list
              << "\n";
    return kExitFailure;
}

// The parameter that zqf-host's `option` drives; the command line refuses such an option for an
// edition without one.
void setOptionParam(Edition& edition, const std::string& option, double value) {
    const std::vector<ParamInfo> params = edition.params();
    for (std::size_t i = 0; i < params.size(); ++i)
        if (params[i].option == option) return edition.setParam(static_cast<int>(i), value);
    throw std::logic_error("no parameter for " + option);
}

}  // namespace

int runRender(const RenderOptions& options) {
    const std::unique_ptr<Edition> edition =
        openEdition(options.edition.api, options.module, options.edition.bundle);
    // Every setting is checked before the first file is touched, and so is OUTPUT's format.
    for (const Setting& setting : options.settings) applySetting(*edition, setting);
    if (options.mixed) setOptionParam(*edition, "--mix", options.mix);
    if (options.invertMask) setOptionParam(*edition, "--invert-mask", 1.0);
    std::unique_ptr<MaskPlane> mask;
    if (!options.mask.empty()) mask.reset(new MaskPlane(readMaskFile(options.mask)));
    writerFor(options.sequence ? frameName(options.output, options.frames.first) : options.output);
    if (options.sequence) return renderSequence(*edition, options, mask.get());
    const auto start = std::chrono::steady_clock::now();
    renderFile(*edition, options, mask.get(), options.input, options.output);
    if (!options.quiet) std::cerr << writtenLine(options.output, secondsSince(start)) << "\n";
    return 0;
}

}  // namespace tool
}  // namespace zqf
