/*
 * Checks that rendering from several threads gives the same bytes as rendering one frame at a
 * time. FrameSet builds 36 cases: three settings, six sources and two effects. Its cases hold
 * plain pointers to images the set owns, so the set must outlive every render. The order of calls
 * matters: describePlugins first, since renderOnFreshInstance only repeats the describe actions,
 * then renderReferences until it returns true, then renderFrameThreaded, which looks up a
 * reference for each frame. Both render passes go through renderOnFreshInstance, and errors travel
 * as text, with an empty string meaning success.
 */
#include "FrameThreading.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <random>
#include <thread>

namespace zqf {
namespace test {

using namespace ofxhost;

namespace {

// Bounds of every source and also the window of every render, so each frame is rendered whole and
// pixelDifference can compare all of it.
const OfxRectI kBounds = {0, 0, 67, 38};
const std::size_t kMaxFailures = 5;

// Channels over the whole range of each depth and beyond white, with the special floats.
void fillSource(HostImage& image, unsigned seed) {
    std::mt19937 random(seed);
    const float special[] = {0.0f,   -0.0f,        1.0f,
                             4.5f,   -2.0f,        std::numeric_limits<float>::infinity(),
                             1e-40f, std::nanf("")};
    std::uniform_real_distribution<float> value(-0.5f, 3.0f);
    // The upper end is inclusive, which gives 33 equally likely picks for 8 special values: 0 to 7
    // choose a special float and 8 to 32 a random one, so about one channel in four is special.
    std::uniform_int_distribution<int> pick(0,
                                            4 * static_cast<int>(sizeof special / sizeof *special));
    std::uniform_int_distribution<int> word(0, 65535);
    const std::string& depth = image.spec().depth;
    for (int y = kBounds.y1; y < kBounds.y2; ++y) {
        for (int x = kBounds.x1; x < kBounds.x2; ++x) {
            for (int c = 0; c < 4; ++c) {
                if (depth == kOfxBitDepthFloat) {
                    const int i = pick(random);
                    image.samples<float>(x, y)[c] =
                        i < static_cast<int>(sizeof special / sizeof *special) ? special[i]
                                                                               : value(random);
                } else if (depth == kOfxBitDepthShort) {
                    image.samples<std::uint16_t>(x, y)[c] =
                        static_cast<std::uint16_t>(word(random));
                } else {
                    // The cast keeps the low byte, so 300 becomes 44; as 65536 is a multiple of
                    // 256, every byte value stays equally likely.
                    image.samples<std::uint8_t>(x, y)[c] = static_cast<std::uint8_t>(word(random));
                }
            }
        }
    }
}

// Entry k is paired with entry k of kSoftClipSettings by the FrameSet constructor, which loops
// over this list's length, so an entry added here needs a partner there.
const std::vector<std::vector<Setting>> kClampSettings = {
    {},
    {{"RGB Max Type", 3}, {"RGB Min", 0.1}, {"RGB Max", 0.6}},
    {{"RGB Max Type", 2}, {"Enable Alpha Clamp", 1}, {"Alpha Max", 0.5}},
};
const std::vector<std::vector<Setting>> kSoftClipSettings = {
    {},
    {{"Mode", 3}, {"Maximum", 0.75}, {"Knee Sharpness", 0.9}},
    {{"Mode", 1}, {"Maximum", 2}, {"Knee Sharpness", 0.25}},
};

}  // namespace

FrameSet::FrameSet() {
    // Seeds 1 to 6 give each source its own pixels.
    unsigned seed = 1;
    for (const char* premultiplication : {kOfxImageUnPreMultiplied, kOfxImagePreMultiplied}) {
        for (const char* depth : {kOfxBitDepthByte, kOfxBitDepthShort, kOfxBitDepthFloat}) {
            ImageSpec spec(depth, kOfxImageComponentRGBA, kBounds, true);
            spec.premultiplication = premultiplication;
            sources_.push_back(std::make_unique<HostImage>(spec));
            fillSource(*sources_.back(), seed++);
        }
    }
    // A single-channel mask of its own depth, smaller than the frame: a ramp across it.
    mask_ = std::make_unique<HostImage>(
        ImageSpec(kOfxBitDepthByte, kOfxImageComponentAlpha, {5, 3, 60, 35}));
    for (int y = 3; y < 35; ++y) {
        // The ramp wraps at 256: in row 3 it climbs from 28 at x = 5 to 253 at x = 50, then
        // restarts at 2.
        for (int x = 5; x < 60; ++x) {
            *mask_->samples<std::uint8_t>(x, y) = static_cast<std::uint8_t>((x * 5 + y) % 256);
        }
    }
    // Both effects alternate, so that frames of both are in flight together.
    bool masked = false;
    for (std::size_t k = 0; k < kClampSettings.size(); ++k) {
        for (const auto& source : sources_) {
            const HostImage* mask = masked ? mask_.get() : nullptr;
            std::vector<Setting> clamp = kClampSettings[k];
            std::vector<Setting> softClip = kSoftClipSettings[k];
            // Only the middle setting gets a mix below 1, which makes 12 of the 36 cases, half of
            // them masked.
            if (k == 1) {
                clamp.push_back({"Mix", 0.5});
                softClip.push_back({"Mix", 0.25});
            }
            cases_.push_back({&kClamp, clamp, source.get(), mask});
            cases_.push_back({&kSoftClip, softClip, source.get(), mask});
            // Flips once per source, so both effects of a pair get the same mask. Six flips per
            // setting bring it back to false, so the same three sources are masked each time:
            // straight 16-bit, premultiplied 8-bit and premultiplied float.
            masked = !masked;
        }
    }
}

// Reference i belongs to case i because both lists grow in the same order. The first failure ends
// the loop with the list incomplete, so reference(i) may be used only after this has returned
// true.
bool FrameSet::renderReferences(Binary& binary, std::string* failure) {
    references_.clear();
    for (const FrameCase& frame : cases_) {
        references_.push_back(outputFor(*frame.source));
        *failure = renderOnFreshInstance(binary, frame, *references_.back());
        if (!failure->empty()) return false;
    }
    return true;
}

std::string describePlugins(Binary& binary) {
    for (int i = 0; i < binary.pluginCount(); ++i) {
        Plugin& plugin = binary.plugin(i);
        // The chain runs the three actions in order and stops at the first that fails; the message
        // names the plug-in but not the action.
        if (plugin.load() != kOfxStatOK || plugin.describe() != kOfxStatOK ||
            plugin.describeInContext(kOfxImageEffectContextFilter) != kOfxStatOK) {
            return plugin.identifier() + " failed to load or describe";
        }
    }
    return "";
}

std::unique_ptr<HostImage> outputFor(const HostImage& source) {
    ImageSpec spec = source.spec();
    return std::make_unique<HostImage>(spec);
}

std::string renderOnFreshInstance(Binary& binary, const FrameCase& frame, HostImage& output) {
    Plugin& plugin = binary.plugin(frame.edition->identifier);
    const std::string name = frame.edition->name;
    if (plugin.load() != kOfxStatOK) return name + ": load failed";
    if (plugin.describeAgain(kOfxImageEffectContextFilter) != kOfxStatOK) {
        return name + ": describe or describeInContext failed";
    }
    // The casts only fit the parameter types: threads rendering the same case share its source and
    // mask, so neither may be written during a render.
    Instance instance(plugin, kOfxImageEffectContextFilter, const_cast<HostImage*>(frame.source));
    if (frame.mask) instance.connectClip("Mask", const_cast<HostImage*>(frame.mask));
    if (instance.create() != kOfxStatOK) return name + ": createInstance failed";
    applySettings(instance, frame.settings);
    const OfxStatus preferences = instance.getClipPreferences();
    // The default reply is accepted too, as OpenFX lets a plug-in leave this action to the host.
    if (preferences != kOfxStatOK && preferences != kOfxStatReplyDefault) {
        return name + ": getClipPreferences failed";
    }
    RenderOptions options;
    options.window = kBounds;
    const OfxStatus rendered = instance.renderFrame(options, output);
    if (rendered != kOfxStatOK) return name + ": render answered " + std::to_string(rendered);
    if (instance.destroy() != kOfxStatOK) return name + ": destroyInstance failed";
    return "";
}

// Compares bytes rather than values, so equal NaN patterns match while 0.0 and -0.0 differ. Only
// the pixels of each row are read, and actual must cover the bounds of expected.
std::string pixelDifference(const HostImage& actual, const HostImage& expected) {
    const std::size_t rowBytes = static_cast<std::size_t>(expected.width()) *
                                 static_cast<std::size_t>(expected.pixelBytes());
    for (int y = expected.bounds().y1; y < expected.bounds().y2; ++y) {
        const std::uint8_t* a = actual.pixel(expected.bounds().x1, y);
        const std::uint8_t* e = expected.pixel(expected.bounds().x1, y);
        if (std::memcmp(a, e, rowBytes) == 0) continue;
        // memcmp has already found a difference in this row, so the search needs no end check.
        // With 16-byte pixels, a first difference at byte 37 falls in pixel 2 of the row.
        std::size_t byte = 0;
        while (a[byte] == e[byte]) ++byte;
        const std::size_t x = byte / static_cast<std::size_t>(expected.pixelBytes());
        return "pixel (" + std::to_string(expected.bounds().x1 + static_cast<int>(x)) + ", " +
               std::to_string(y) + ") differs";
    }
    return "";
}

// Needs a set that is not empty and has all its references. Failures are listed in the order
// threads report them, not by frame number, and a failed frame does not stop the others.
std::vector<std::string> renderFrameThreaded(Binary& binary, const FrameSet& set,
                                             std::size_t frames, unsigned threads) {
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::vector<std::string> failures;
    const auto note = [&](std::size_t frame, const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex);
        // The cap of kMaxFailures is checked under the same lock as the insertion, so threads
        // failing together cannot exceed it.
        if (failures.size() < kMaxFailures) {
            failures.push_back("frame " + std::to_string(frame) + ": " + what);
        }
    };
    const auto renderFrames = [&] {
        // The atomic increment hands each frame number to exactly one thread. Frame 40 of 36 cases
        // renders case 4, and each thread leaves on its first number at or past frames.
        for (std::size_t k = next++; k < frames; k = next++) {
            const std::size_t i = k % set.size();
            const FrameCase& frame = set.frameCase(i);
            // Each frame has its own output, so rendering and comparing need no lock; only note
            // takes the mutex.
            const std::unique_ptr<HostImage> output = outputFor(*frame.source);
            std::string failure = renderOnFreshInstance(binary, frame, *output);
            if (failure.empty()) failure = pixelDifference(*output, set.reference(i));
            if (!failure.empty()) note(k, frame.edition->name + std::string(": ") + failure);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(renderFrames);
    // All threads must be joined before failures is returned without the lock, and before the
    // locals they capture by reference go away.
    for (std::thread& thread : pool) thread.join();
    return failures;
}

}  // namespace test
}  // namespace zqf
