// The render step. Whatever the render answers, the Source image is left as it was and nothing of
// the Output image outside the render window is written. A render the plug-in must refuse
// whatever the window (no image, a depth or components it did not declare, Source and Output that
// differ, samples out of alignment, rows too short) fails and writes nothing. A render that must
// succeed (every action may reach the instance, the images are of one declared format and cover
// the window) does, and writes what one render of the whole window in one piece does on a fresh
// instance of the same settings.
#include "OfxFuzzSteps.h"
#include "OfxImages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace zqf {
namespace fuzz {
namespace {

using ofxhost::HostImage;
using ofxhost::ImageFault;
using ofxhost::Instance;

// An image as the plug-in will read it from the properties the test host gives it.
struct ImageFacts {
    bool served = false;
    std::string depth;
    std::string components;
    OfxRectI bounds{};
    int rowBytes = 0;
    std::uintptr_t data = 0;
};

ImageFacts factsOf(HostImage* image, const ImageFault& fault) {
    ImageFacts facts;
    if (!image || fault.fails) return facts;
    facts.served = true;
    facts.depth = fault.depth.empty() ? image->spec().depth : fault.depth;
    facts.components = fault.components.empty() ? image->spec().components : fault.components;
    facts.bounds = fault.cropped ? fault.croppedBounds : image->bounds();
    facts.rowBytes = fault.wrongRowBytes ? fault.rowBytes : image->rowBytes();
    facts.data = reinterpret_cast<std::uintptr_t>(
        fault.cropped ? image->pixel(facts.bounds.x1, facts.bounds.y1) : image->data());
    return facts;
}

std::int64_t rowLength(const ImageFacts& facts) {
    return (static_cast<std::int64_t>(facts.bounds.x2) - facts.bounds.x1) *
           ofxhost::sampleBytes(facts.depth) * ofxhost::componentCount(facts.components);
}

// Whether the image's pixels cannot be read as whole samples, a row's pixels to a row.
bool refusedLayout(const ImageFacts& facts) {
    const int sample = ofxhost::sampleBytes(facts.depth);
    return facts.data % static_cast<std::uintptr_t>(sample) != 0 || facts.rowBytes % sample != 0 ||
           std::llabs(facts.rowBytes) < rowLength(facts);
}

// Whether the plug-in must refuse the image whatever the window.
bool refusedImage(const ImageFacts& facts) {
    return !facts.served || !declaredFormat(facts.depth, facts.components) || refusedLayout(facts);
}

bool covers(const OfxRectI& bounds, const OfxRectI& window) {
    return bounds.x1 <= window.x1 && bounds.y1 <= window.y1 && bounds.x2 >= window.x2 &&
           bounds.y2 >= window.y2;
}

bool isEmpty(const OfxRectI& window) { return window.x2 <= window.x1 || window.y2 <= window.y1; }

// Row bytes from the pick that the plug-in must refuse for an image of these facts: fewer than a
// row of its pixels takes, or no whole number of samples. False when there are none (rows of no
// pixels, of one-byte samples).
bool refusedRowBytes(const ImageFacts& facts, std::uint32_t pick, int* rowBytes) {
    if (!declaredFormat(facts.depth, facts.components)) {
        *rowBytes = static_cast<int>(pick);
        return true;
    }
    const std::int64_t length = rowLength(facts);
    if ((pick & 1) && length > 0) {
        const int shorter = static_cast<int>((pick >> 2) % static_cast<std::uint32_t>(length));
        *rowBytes = (pick & 2) ? -shorter : shorter;
        return true;
    }
    const int sample = ofxhost::sampleBytes(facts.depth);
    for (int k = 1; k < sample; ++k) {
        if ((facts.rowBytes + k) % sample != 0) {
            *rowBytes = facts.rowBytes + k;
            return true;
        }
    }
    return false;
}

// The planned crop made concrete for the image.
void applyCrop(const ImagePlan& plan, HostImage* image, ImageFault& fault) {
    fault.cropped = false;
    if (!image) return;
    const OfxRectI& b = image->bounds();
    const OfxRectI cropped = {b.x1 + plan.inset[0], b.y1 + plan.inset[1], b.x2 - plan.inset[2],
                              b.y2 - plan.inset[3]};
    if (plan.crop && !isEmpty(cropped)) {
        fault.cropped = true;
        fault.croppedBounds = cropped;
    }
}

// The planned row bytes made concrete for the image as it is claimed.
void applyRowBytes(const ImagePlan& plan, HostImage* image, ImageFault& fault) {
    fault.wrongRowBytes = false;
    if (!image || !plan.wrongRowBytes) return;
    fault.wrongRowBytes =
        refusedRowBytes(factsOf(image, fault), plan.rowBytesPick, &fault.rowBytes);
}

// A declared depth or components claimed by both images, where either is not what it claims,
// would have the plug-in run past the image's memory on the host's word: a host fault, not the
// plug-in's. Such claims are left out.
void keepClaimsRefusable(ofxhost::Faults& faults, HostImage* source, HostImage& output) {
    const ImageFacts s = factsOf(source, faults.source);
    const ImageFacts o = factsOf(&output, faults.output);
    const bool taken = s.served && o.served && declaredFormat(s.depth, s.components) &&
                       s.depth == o.depth && s.components == o.components;
    const bool claimed = s.depth != source->spec().depth ||
                         s.components != source->spec().components ||
                         o.depth != output.spec().depth || o.components != output.spec().components;
    if (taken && claimed) {
        for (ImageFault* fault : {&faults.source, &faults.output}) {
            fault->depth.clear();
            fault->components.clear();
        }
    }
}

OfxRectI windowFrom(FuzzInput& in, const OfxRectI& b) {
    switch (in.below(8)) {
    case 0:
        return {coordinateFrom(in), coordinateFrom(in), coordinateFrom(in), coordinateFrom(in)};
    case 1:
        return b;
    default: {
        const int x1 = b.x1 + static_cast<int>(in.below(static_cast<unsigned>(b.x2 - b.x1) + 1));
        const int y1 = b.y1 + static_cast<int>(in.below(static_cast<unsigned>(b.y2 - b.y1) + 1));
        const int x2 = x1 + static_cast<int>(in.below(static_cast<unsigned>(b.x2 - x1) + 1));
        const int y2 = y1 + static_cast<int>(in.below(static_cast<unsigned>(b.y2 - y1) + 1));
        return {x1, y1, x2, y2};
    }
    }
}

ofxhost::RenderOptions renderOptionsFrom(FuzzInput& in, const OfxRectI& outputBounds) {
    ofxhost::RenderOptions options;
    options.window = windowFrom(in, outputBounds);
    const int columns = 1 + static_cast<int>(in.below(3));
    const int rows = 1 + static_cast<int>(in.below(3));
    if (columns * rows > 1) options.tiles = ofxhost::splitIntoTiles(options.window, columns, rows);
    options.threads = 1 + in.below(3);
    if (in.below(4) == 0) options.time = doubleFrom(in);
    if (in.below(4) == 0) options.renderScale = {doubleFrom(in), doubleFrom(in)};
    options.sequentialRenderStatus = in.below(2);
    options.interactiveRenderStatus = in.below(2);
    options.renderQualityDraft = in.below(2);
    return options;
}

// Bit for bit, but two float NaNs match whatever their signs and payloads: the NaN of a sum of
// two NaNs is the operand the compiler put first, and where a tile or band ends decides whether a
// pixel falls in a vector or in the scalar tail of its row, built apart.
bool sameSamples(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                 const std::string& depth) {
    if (a.size() != b.size()) return false;
    if (depth != kOfxBitDepthFloat) return a == b;
    for (std::size_t i = 0; i + sizeof(float) <= a.size(); i += sizeof(float)) {
        float x;
        float y;
        std::memcpy(&x, &a[i], sizeof x);
        std::memcpy(&y, &b[i], sizeof y);
        if (std::memcmp(&x, &y, sizeof x) != 0 && !(std::isnan(x) && std::isnan(y))) return false;
    }
    return true;
}

// Names the first pixel where the render and the reference differ, with the Source pixel, in
// bytes, so that a failing input tells what went wrong.
void reportFirstDifference(const HostImage& source, const HostImage& output,
                           const std::vector<std::uint8_t>& expected,
                           const std::vector<std::uint8_t>& rendered, const OfxRectI& window) {
    const std::size_t pixel = static_cast<std::size_t>(output.pixelBytes());
    std::size_t at = 0;
    while (at < expected.size() && expected[at] == rendered[at]) ++at;
    const std::size_t index = at / pixel;
    const int width = window.x2 - window.x1;
    const int x = window.x1 + static_cast<int>(index % static_cast<std::size_t>(width));
    const int y = window.y1 + static_cast<int>(index / static_cast<std::size_t>(width));
    const auto hex = [](const std::uint8_t* bytes, std::size_t count) {
        std::string text;
        char digits[4];
        for (std::size_t i = 0; i < count; ++i) {
            std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
            text += digits;
        }
        return text;
    };
    std::fprintf(stderr, "pixel %d,%d: source %s, rendered %s, in one piece %s\n", x, y,
                 hex(source.pixel(x, y), static_cast<std::size_t>(source.pixelBytes())).c_str(),
                 hex(&rendered[index * pixel], pixel).c_str(),
                 hex(&expected[index * pixel], pixel).c_str());
}

// The same settings on a fresh instance, the same window rendered in one piece on one thread
// without faults.
void checkAgainstOnePiece(OfxFuzzRun& run, const Instance& instance, HostImage* source,
                          HostImage* mask, const HostImage& output,
                          const ofxhost::RenderOptions& options) {
    const ofxhost::Faults faults = run.host.faults;
    run.host.faults = ofxhost::Faults();
    // What the images say of themselves is part of what is rendered, not a fault of the render.
    run.host.faults.source.premultiplication = faults.source.premultiplication;
    run.host.faults.mask = faults.mask;
    Instance fresh(instance.plugin(), instance.effect().context(), source);
    if (mask) fresh.connectClip("Mask", mask);
    for (const std::string& name : instance.effect().params().names()) {
        const ofxhost::Param& param = instance.effect().params().param(name);
        if (param.shape().kind == ofxhost::ValueKind::Int ||
            param.shape().kind == ofxhost::ValueKind::Double) {
            fresh.setValues(name, param.numbers());
        }
    }
    fuzzCheck(fresh.create() == kOfxStatOK, "a fresh instance was not created");
    HostImage reference(output.spec());
    ofxhost::RenderOptions whole = options;
    whole.tiles.clear();
    whole.threads = 1;
    fuzzCheck(fresh.render(whole, reference) == kOfxStatOK, "the render in one piece failed");
    const std::vector<std::uint8_t> expected = windowBytes(reference, options.window);
    const std::vector<std::uint8_t> rendered = windowBytes(output, options.window);
    const bool same = sameSamples(expected, rendered, output.spec().depth);
    if (!same) reportFirstDifference(*source, output, expected, rendered, options.window);
    fuzzCheck(same, "the render differs from the same window rendered in one piece");
    run.host.faults = faults;
}

}  // namespace

void render(OfxFuzzRun& run, FuzzInput& in) {
    OfxSlot& slot = run.slots[in.below(kSlots)];
    if (!slot.instance) return;
    Instance& instance = *slot.instance;
    HostImage* source = slot.source.get();
    HostImage* mask = slot.mask.get();
    HostImage output(source ? imageSpecLike(source->spec(), in) : imageSpecFrom(in));
    const ofxhost::RenderOptions options = renderOptionsFrom(in, output.bounds());
    const bool wholeFrame = in.u8() & 1;

    const ofxhost::Faults planned = run.host.faults;
    applyCrop(run.sourcePlan, source, run.host.faults.source);
    applyCrop(run.outputPlan, &output, run.host.faults.output);
    if (source) keepClaimsRefusable(run.host.faults, source, output);
    applyRowBytes(run.sourcePlan, source, run.host.faults.source);
    applyRowBytes(run.outputPlan, &output, run.host.faults.output);
    const ImageFacts s = factsOf(source, run.host.faults.source);
    const ImageFacts o = factsOf(&output, run.host.faults.output);
    // A mask the host serves of a depth or components the plug-ins do not take fails the render,
    // as one with pixels out of alignment or rows too short does; one it does not serve, or one
    // that holds no pixels in a form they take, is transparent.
    const bool maskRefused =
        mask && !run.host.faults.mask.fails &&
        (!readableMask(mask->spec().depth, mask->spec().components) ||
         (!isEmpty(mask->bounds()) && refusedLayout(factsOf(mask, run.host.faults.mask))));
    const bool mustRefuse =
        !isEmpty(options.window) && (refusedImage(s) || refusedImage(o) || s.depth != o.depth ||
                                     s.components != o.components || maskRefused);
    const bool mustSucceed = run.ready(instance) && !isEmpty(options.window) && !refusedImage(s) &&
                             !refusedImage(o) && s.depth == o.depth &&
                             s.components == o.components && covers(s.bounds, options.window) &&
                             covers(o.bounds, options.window) && !maskRefused;
    const std::vector<std::uint8_t> sourceBefore =
        source ? pixelBytes(*source) : std::vector<std::uint8_t>();

    bool sent = false;
    OfxStatus status = kOfxStatOK;
    refusable(run.host, [&] {
        status =
            wholeFrame ? instance.renderFrame(options, output) : instance.render(options, output);
        sent = true;
    });
    run.host.faults = planned;
    if (!sent) return;

    if (source) {
        fuzzCheck(pixelBytes(*source) == sourceBefore && source->untouchedOutside(source->bounds()),
                  "the render wrote into the Source image");
    }
    fuzzCheck(output.untouchedOutside(options.window),
              "the render wrote outside the render window");
    if (mustRefuse) {
        fuzzCheck(status != kOfxStatOK, "a render the plug-in must refuse succeeded");
        fuzzCheck(output.untouchedOutside({0, 0, 0, 0}), "a refused render wrote pixels");
    }
    if (mustSucceed) {
        fuzzCheck(status == kOfxStatOK, "a render of images the plug-in takes failed");
        checkAgainstOnePiece(run, instance, source, mask, output, options);
    }
}

}  // namespace fuzz
}  // namespace zqf
