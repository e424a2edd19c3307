/*
 * Renders benchmark frames through an OFX plug-in on a test host in the same process. The host,
 * the bundle and each world's images are built on first use and then kept, so a later session adds
 * only its own plug-in instance. OfxSession's constructor gathers the images, creates the
 * instance, sets its parameters and opens a render sequence; render runs one action into the
 * world's shared output, and the destructor closes the sequence. The image caches take no lock, so
 * sessions are to be set up from one thread at a time.
 */
#include "OfxFrames.h"

#include "Multithreader.h"
#include "OfxMask.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace zqf {
namespace bench {

namespace {

// The host keeps its threads, one per processor, for the whole run, as applications do: a thread
// started for every render call is a cost no real host charges per frame.
ofxhost::TestHost& pooledHost() {
    static ofxhost::TestHost host;
    // The one caller keeps the result in a static, so the pool is sized once, from the worker
    // count at that moment.
    host.setMultiThreadPool(workerCount());
    return host;
}

// The bundle is loaded once for the whole run, each plug-in loaded and described on first use.
ofxhost::Plugin& pluginOf(const std::string& identifier) {
    static ofxhost::TestHost& host = pooledHost();
    // The host is fully constructed before this static, so at exit the binary is destroyed first
    // and does not outlive the host it refers to.
    static ofxhost::Binary binary(host, ZQF_OFX_BUNDLE);
    ofxhost::Plugin& plugin = binary.plugin(identifier);
    if (!plugin.loaded()) {
        // The order matters: each action runs only if the one before it returned kOfxStatOK.
        if (plugin.load() != kOfxStatOK || plugin.describe() != kOfxStatOK ||
            plugin.describeInContext(kOfxImageEffectContextFilter) != kOfxStatOK) {
            throw std::runtime_error("OFX plug-in " + identifier + " could not be set up");
        }
    }
    return plugin;
}

// One channel of the world as the OFX image's sample.
std::uint8_t sampleOf(std::uint8_t c) { return c; }
std::uint16_t sampleOf(std::uint16_t c) {
    // Adding 16384, half the divisor, rounds to nearest: 16384 becomes 32768 and 32768 becomes
    // 65535. The largest sum, 2147467264, still fits in 32 bits.
    return static_cast<std::uint16_t>((std::uint32_t{c} * 65535u + 16384u) / 32768u);
}
float sampleOf(float c) { return c; }

// Pixel is the world's alpha-first layout and Sample one channel of the image. The type of Pixel's
// channels picks the sampleOf overload, so the two arguments have to be of the same depth.
template <class Pixel, class Sample>
void copyFrameAs(const host::World& frame, ofxhost::HostImage& image) {
    const int height = frame.height();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            Pixel argb;
            std::memcpy(&argb, frame.pixel(x, y), sizeof argb);
            // Flips the rows: at a height of 1080, world row 0 goes to image row 1079.
            Sample* rgba = image.samples<Sample>(x, height - 1 - y);
            rgba[0] = sampleOf(argb.red);
            rgba[1] = sampleOf(argb.green);
            rgba[2] = sampleOf(argb.blue);
            rgba[3] = sampleOf(argb.alpha);
        }
    }
}

// Every depth other than 8 and 16 counts as float, as in copyFrame; the two must agree, or samples
// would be written at the wrong size.
const char* depthName(int bitDepth) {
    return bitDepth == 8    ? kOfxBitDepthByte
           : bitDepth == 16 ? kOfxBitDepthShort
                            : kOfxBitDepthFloat;
}

void copyFrame(const host::World& frame, ofxhost::HostImage& image) {
    switch (frame.bitDepth()) {
    case 8:
        return copyFrameAs<PF_Pixel8, std::uint8_t>(frame, image);
    case 16:
        return copyFrameAs<PF_Pixel16, std::uint16_t>(frame, image);
    default:
        return copyFrameAs<PF_PixelFloat, float>(frame, image);
    }
}

ofxhost::ImageSpec imageSpec(const host::World& frame, const char* components) {
    return ofxhost::ImageSpec(depthName(frame.bitDepth()), components,
                              {0, 0, frame.width(), frame.height()});
}

// The images of one world, each made on first use and shared by every session of the world.
struct FrameImages {
    ofxhost::HostImage output;
    std::map<std::string, std::unique_ptr<ofxhost::HostImage>> sources;  // by premultiplication
    std::unique_ptr<ofxhost::HostImage> mask;
    explicit FrameImages(const host::World& frame)
        : output(imageSpec(frame, kOfxImageComponentRGBA)) {}
};

// The key is the world's address, so a world has to stay alive and keep its size and pixels while
// its images are in use. Map entries and the objects they own do not move, so the returned
// reference stays valid as more worlds are added.
FrameImages& imagesOf(const host::World& frame) {
    static std::map<const host::World*, std::unique_ptr<FrameImages>> cache;
    std::unique_ptr<FrameImages>& images = cache[&frame];
    if (!images) images.reset(new FrameImages(frame));
    return *images;
}

ofxhost::HostImage& sourceOf(const host::World& frame, const std::string& premultiplication) {
    std::unique_ptr<ofxhost::HostImage>& source = imagesOf(frame).sources[premultiplication];
    if (!source) {
        ofxhost::ImageSpec spec = imageSpec(frame, kOfxImageComponentRGBA);
        // Only this label tells the two sources apart: copyFrame copies the same channel values
        // for either and multiplies nothing by alpha.
        spec.premultiplication = premultiplication;
        source.reset(new ofxhost::HostImage(spec));
        copyFrame(frame, *source);
    }
    return *source;
}

// The mask depends on the world's size and depth alone, not on its pixels.
ofxhost::HostImage& maskOf(const host::World& frame) {
    std::unique_ptr<ofxhost::HostImage>& mask = imagesOf(frame).mask;
    if (!mask) {
        mask.reset(new ofxhost::HostImage(imageSpec(frame, kOfxImageComponentAlpha)));
        fillMask(*mask);
    }
    return *mask;
}

}  // namespace

const ofxhost::HostImage& ofxSource(const host::World& frame) {
    return sourceOf(frame, kOfxImageUnPreMultiplied);
}

OfxSession::OfxSession(const std::string& identifier, const std::vector<OfxValue>& values,
                       const host::World& frame, OfxInputs inputs)
    : output_(imagesOf(frame).output) {
    const std::string premultiplication =
        inputs.premultiplied ? kOfxImagePreMultiplied : kOfxImageUnPreMultiplied;
    instance_.reset(new ofxhost::Instance(pluginOf(identifier), kOfxImageEffectContextFilter,
                                          &sourceOf(frame, premultiplication)));
    // Connected before create, so that the clip is already in place when the plug-in sets up its
    // instance.
    if (inputs.masked) instance_->connectClip("Mask", &maskOf(frame));
    bool ready = instance_->create() == kOfxStatOK;
    // After a failure the short circuit skips the remaining values, and the check below throws.
    // Clip preferences are asked for only once the parameters are set, as they may depend on them.
    for (const OfxValue& v : values) ready = ready && instance_->setValue(v.param, v.value).ok();
    if (!ready || instance_->getClipPreferences() != kOfxStatOK ||
        instance_->beginSequenceRender(0, 0) != kOfxStatOK) {
        // A constructor that throws has no destructor call, so endSequenceRender is not sent for a
        // session that failed here.
        throw std::runtime_error("OFX instance of " + identifier + " could not be set up");
    }
    options_.window = {0, 0, frame.width(), frame.height()};
}

// Runs while instance_ still exists, since members are destroyed after this body; the range 0 to 0
// matches beginSequenceRender.
OfxSession::~OfxSession() { instance_->endSequenceRender(0, 0); }

bool OfxSession::render() { return instance_->render(options_, output_) == kOfxStatOK; }

}  // namespace bench
}  // namespace zqf
