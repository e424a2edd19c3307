#include "RenderCommand.h"

#include "EffectSession.h"
#include "FramePattern.h"
#include "ImageFile.h"
#include "Progress.h"
#include "WorldImage.h"

namespace zqf {
namespace tool {

namespace {

void renderFile(EffectSession& session, const std::string& inputPath,
                const std::string& outputPath, int depth) {
    Image image = readImage(inputPath);
    const int bitDepth = depth != 0 ? depth : defaultDepthOf(image.kind);
    host::World input(image.spec.width, image.spec.height, bitDepth);
    host::World output(image.spec.width, image.spec.height, bitDepth);
    fillWorld(image, input);
    session.render(input, output, inputPath);
    storeWorld(output, image);
    writeImage(outputPath, image);
}

}  // namespace

int runRender(const RenderOptions& options) {
    EffectSession session(options.module);
    // Every setting is checked before the first file is touched.
    for (const Setting& setting : options.settings) applySetting(session.host().params(), setting);
    if (!options.sequence) {
        renderFile(session, options.input, options.output, options.depth);
        return 0;
    }
    const long long total = static_cast<long long>(options.frames.last) - options.frames.first + 1;
    Progress progress(stderr, total);
    for (long long i = 0; i < total; ++i) {
        const int frame = static_cast<int>(options.frames.first + i);
        const std::string output = frameName(options.output, frame);
        renderFile(session, frameName(options.input, frame), output, options.depth);
        progress.frameDone(i + 1, output);
    }
    return 0;
}

}  // namespace tool
}  // namespace zqf
