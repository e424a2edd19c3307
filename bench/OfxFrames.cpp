#include "OfxFrames.h"

#include <cstring>
#include <stdexcept>

namespace zqf {
namespace bench {

namespace {

// The bundle is loaded once for the whole run, each plug-in loaded and described on first use.
ofxhost::Plugin& pluginOf(const std::string& identifier) {
    static ofxhost::TestHost host;
    static ofxhost::Binary binary(host, ZQF_OFX_BUNDLE);
    ofxhost::Plugin& plugin = binary.plugin(identifier);
    if (!plugin.loaded()) {
        if (plugin.load() != kOfxStatOK || plugin.describe() != kOfxStatOK ||
            plugin.describeInContext(kOfxImageEffectContextFilter) != kOfxStatOK) {
            throw std::runtime_error("OFX plug-in " + identifier + " could not be set up");
        }
    }
    return plugin;
}

void copyFrame(const host::World& frame, ofxhost::HostImage& image) {
    const int height = frame.height();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            float argb[4];
            std::memcpy(argb, frame.pixel(x, y), sizeof argb);
            float* rgba = image.samples<float>(x, height - 1 - y);
            rgba[0] = argb[1];
            rgba[1] = argb[2];
            rgba[2] = argb[3];
            rgba[3] = argb[0];
        }
    }
}

}  // namespace

OfxSession::OfxSession(const std::string& identifier, const std::string& choiceParam, int choice,
                       const host::World& frame) {
    const OfxRectI bounds = {0, 0, frame.width(), frame.height()};
    source_.reset(new ofxhost::HostImage({kOfxBitDepthFloat, kOfxImageComponentRGBA, bounds}));
    output_.reset(new ofxhost::HostImage({kOfxBitDepthFloat, kOfxImageComponentRGBA, bounds}));
    copyFrame(frame, *source_);
    instance_.reset(
        new ofxhost::Instance(pluginOf(identifier), kOfxImageEffectContextFilter, source_.get()));
    if (instance_->create() != kOfxStatOK || !instance_->setValue(choiceParam, choice).ok() ||
        instance_->getClipPreferences() != kOfxStatOK ||
        instance_->beginSequenceRender(0, 0) != kOfxStatOK) {
        throw std::runtime_error("OFX instance of " + identifier + " could not be set up");
    }
    options_.window = bounds;
}

OfxSession::~OfxSession() { instance_->endSequenceRender(0, 0); }

bool OfxSession::render() { return instance_->render(options_, *output_) == kOfxStatOK; }

}  // namespace bench
}  // namespace zqf
