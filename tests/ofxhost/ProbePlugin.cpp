// A plug-in of our own that drives the OFX test host the way an effect does, so that the host can
// be tested before and apart from the real effects: "Gain" multiplies every float sample of the
// render window (8-bit samples are copied), in row bands over the host's multi-thread suite.
// "Bypass" makes it an identity; "Leak" makes it keep its Source image, a fault the host must
// catch.
#include <ofxImageEffect.h>
#include <ofxMessage.h>
#include <ofxMultiThread.h>
#include <ofxParam.h>
#include <ofxProperty.h>

#include <cstring>
#include <string>

namespace {

// These pointers are shared by the whole plug-in. `setHost` fills the first and `load` the others,
// and the remaining actions use them as they are, so both must have run before any describe or
// render.
const OfxHost* host = nullptr;
const OfxPropertySuiteV1* properties = nullptr;
const OfxImageEffectSuiteV1* effects = nullptr;
const OfxParameterSuiteV1* params = nullptr;
const OfxMultiThreadSuiteV1* threads = nullptr;
const OfxMessageSuiteV2* messages = nullptr;

// Only stores the pointer; the suites are fetched later, in `load`, which reads it.
void setHost(OfxHost* h) { host = h; }

// Asks the host for each suite by name and version. The casts must agree with the version asked
// for, since `fetchSuite` returns an untyped pointer.
OfxStatus load() {
    const auto fetch = [](const char* name, int version) {
        return host->fetchSuite(host->host, name, version);
    };
    properties = static_cast<const OfxPropertySuiteV1*>(fetch(kOfxPropertySuite, 1));
    effects = static_cast<const OfxImageEffectSuiteV1*>(fetch(kOfxImageEffectSuite, 1));
    params = static_cast<const OfxParameterSuiteV1*>(fetch(kOfxParameterSuite, 1));
    threads = static_cast<const OfxMultiThreadSuiteV1*>(fetch(kOfxMultiThreadSuite, 1));
    messages = static_cast<const OfxMessageSuiteV2*>(fetch(kOfxMessageSuite, 2));
    if (!properties || !effects || !params || !threads) {
        // The failure can be put into words only if the message suite itself was obtained; the
        // status is returned either way.
        if (messages) {
            messages->message(nullptr, kOfxMessageError, "", "the host lacks a suite");
        }
        return kOfxStatErrMissingHostFeature;
    }
    return kOfxStatOK;
}

OfxStatus describe(OfxImageEffectHandle descriptor) {
    OfxPropertySetHandle p = nullptr;
    effects->getPropertySet(descriptor, &p);
    properties->propSetString(p, kOfxPropLabel, 0, "ZQF Host Probe");
    // Elements 0 and 1 are written one at a time, so the host's property must be able to grow to
    // two.
    properties->propSetString(p, kOfxImageEffectPropSupportedContexts, 0,
                              kOfxImageEffectContextFilter);
    properties->propSetString(p, kOfxImageEffectPropSupportedContexts, 1,
                              kOfxImageEffectContextGeneral);
    const char* depths[] = {kOfxBitDepthByte, kOfxBitDepthFloat};
    properties->propSetStringN(p, kOfxImageEffectPropSupportedPixelDepths, 2, depths);
    // This holds because a render keeps its images, window and gain in local variables and only
    // reads the shared suite pointers.
    properties->propSetString(p, kOfxImageEffectPluginRenderThreadSafety, 0,
                              kOfxImageEffectRenderFullySafe);
    // Zero tells the host not to split the frame among threads itself, since `render` divides it
    // into bands. The status of this last call is the result of the whole action.
    return properties->propSetInt(p, kOfxImageEffectPluginPropHostFrameThreading, 0, 0);
}

// Returns the new parameter's property set for the caller to fill in, or null if the host wrote
// none.
OfxPropertySetHandle defineParam(OfxParamSetHandle set, const char* type, const char* name) {
    OfxPropertySetHandle p = nullptr;
    params->paramDefine(set, type, name, &p);
    return p;
}

OfxStatus describeInContext(OfxImageEffectHandle descriptor) {
    // Both clips accept RGBA alone, which is what lets `Image::pixel` and `renderBand` count on
    // four channels.
    for (const char* name : {kOfxImageEffectSimpleSourceClipName, kOfxImageEffectOutputClipName}) {
        OfxPropertySetHandle clip = nullptr;
        effects->clipDefine(descriptor, name, &clip);
        properties->propSetString(clip, kOfxImageEffectPropSupportedComponents, 0,
                                  kOfxImageComponentRGBA);
    }
    OfxParamSetHandle set = nullptr;
    effects->getParamSet(descriptor, &set);
    OfxPropertySetHandle gain = defineParam(set, kOfxParamTypeDouble, "Gain");
    // A gain of 1 leaves float samples unchanged, so the effect does nothing visible until a test
    // sets it.
    properties->propSetDouble(gain, kOfxParamPropDefault, 0, 1.0);
    properties->propSetDouble(gain, kOfxParamPropMin, 0, 0.0);
    defineParam(set, kOfxParamTypeGroup, "Faults");
    for (const char* name : {"Bypass", "Leak"}) {
        OfxPropertySetHandle flag = defineParam(set, kOfxParamTypeBoolean, name);
        properties->propSetString(flag, kOfxParamPropParent, 0, "Faults");
    }
    return kOfxStatOK;
}

// The value of a parameter at a time, through its handle.
template <class T>
T valueAt(OfxImageEffectHandle instance, const char* name, OfxTime time) {
    // T must match the parameter's type, double for "Gain" and int for the booleans: the value
    // call takes variable arguments, so the compiler cannot check the pointer. If the host writes
    // nothing, the result is zero.
    OfxParamSetHandle set = nullptr;
    OfxParamHandle param = nullptr;
    T value{};
    effects->getParamSet(instance, &set);
    params->paramGetHandle(set, name, &param, nullptr);
    params->paramGetValueAtTime(param, time, &value);
    return value;
}

// Sends what changed and why back through the log as one line, type, name and reason, from which a
// test can read what the host passed in.
OfxStatus instanceChanged(OfxImageEffectHandle instance, OfxPropertySetHandle in) {
    char* type = nullptr;
    char* name = nullptr;
    char* reason = nullptr;
    properties->propGetString(in, kOfxPropType, 0, &type);
    properties->propGetString(in, kOfxPropName, 0, &name);
    properties->propGetString(in, kOfxPropChangeReason, 0, &reason);
    messages->message(instance, kOfxMessageLog, "", "%s %s %s", type, name, reason);
    return kOfxStatOK;
}

// With "Bypass" off, the default reply leads the host to render. With it on, the answer is the
// Source clip's name in `out`, and the time there is left as the host set it.
OfxStatus isIdentity(OfxImageEffectHandle instance, OfxPropertySetHandle in,
                     OfxPropertySetHandle out) {
    double time = 0;
    properties->propGetDouble(in, kOfxPropTime, 0, &time);
    if (!valueAt<int>(instance, "Bypass", time)) {
        return kOfxStatReplyDefault;
    }
    return properties->propSetString(out, kOfxPropName, 0, kOfxImageEffectSimpleSourceClipName);
}

// A view of one image of the host's, which owns the memory. A null `handle` means nothing was
// fetched, and `render` relies on that when it cleans up.
struct Image {
    OfxPropertySetHandle handle = nullptr;
    char* data = nullptr;
    OfxRectI bounds{};
    int rowBytes = 0;
    bool isFloat = false;

    // A pixel is 16 bytes in float and 4 in 8-bit. With bounds starting at (-2, 0), 1024 bytes a
    // row and float samples, pixel (1, 2) lies 2 * 1024 + 3 * 16 = 2096 bytes into the data. There
    // is no range check, so callers keep inside the bounds.
    char* pixel(int x, int y) const {
        return data + (y - bounds.y1) * rowBytes + (x - bounds.x1) * (isFloat ? 16 : 4);
    }
};

// Gets a clip's image at a time and reads its layout into `image`. After success the caller holds
// the image and has to release its handle.
OfxStatus fetch(OfxImageEffectHandle instance, const char* clipName, OfxTime time, Image& image) {
    OfxImageClipHandle clip = nullptr;
    effects->clipGetHandle(instance, clipName, &clip, nullptr);
    if (effects->clipGetImage(clip, time, nullptr, &image.handle) != kOfxStatOK) {
        return kOfxStatFailed;
    }
    void* data = nullptr;
    char* depth = nullptr;
    properties->propGetPointer(image.handle, kOfxImagePropData, 0, &data);
    // Fills x1, y1, x2 and y2 in one call, which relies on the four ints lying in that order in
    // OfxRectI.
    properties->propGetIntN(image.handle, kOfxImagePropBounds, 4, &image.bounds.x1);
    properties->propGetInt(image.handle, kOfxImagePropRowBytes, 0, &image.rowBytes);
    properties->propGetString(image.handle, kOfxImageEffectPropPixelDepth, 0, &depth);
    image.data = static_cast<char*>(data);
    // Any depth but float is taken as 8-bit; `describe` declares only these two.
    image.isFloat = std::strcmp(depth, kOfxBitDepthFloat) == 0;
    return kOfxStatOK;
}

// The upper edges are exclusive in both rectangles, so a window equal to the bounds is covered.
bool covers(const OfxRectI& bounds, const OfxRectI& window) {
    return bounds.x1 <= window.x1 && bounds.y1 <= window.y1 && bounds.x2 >= window.x2 &&
           bounds.y2 >= window.y2;
}

// What all the threads of one render share. They only read it, and it points at local variables of
// `render`, which stay alive because the multi-thread call returns after the last band is done.
struct Band {
    const Image* source;
    const Image* output;
    OfxRectI window;
    float gain;
};

// Each band ends where the next begins, so no row is missed or done twice. Ten rows over four
// threads give rows 0-1, 2-4, 5-6 and 7-9: multiplying before dividing spreads the remainder. With
// more threads than rows some bands are empty.
void renderBand(unsigned index, unsigned count, void* argument) {
    const Band& band = *static_cast<const Band*>(argument);
    const OfxRectI& w = band.window;
    const int height = w.y2 - w.y1;
    for (int y = w.y1 + height * static_cast<int>(index) / static_cast<int>(count);
         y < w.y1 + height * static_cast<int>(index + 1) / static_cast<int>(count); ++y) {
        for (int x = w.x1; x < w.x2; ++x) {
            if (band.source->isFloat) {
                const auto* in = reinterpret_cast<const float*>(band.source->pixel(x, y));
                auto* out = reinterpret_cast<float*>(band.output->pixel(x, y));
                // Alpha is multiplied like the colour channels.
                for (int c = 0; c < 4; ++c) out[c] = in[c] * band.gain;
            } else {
                std::memcpy(band.output->pixel(x, y), band.source->pixel(x, y), 4);
            }
        }
    }
}

OfxStatus render(OfxImageEffectHandle instance, OfxPropertySetHandle in) {
    double time = 0;
    OfxRectI window{};
    properties->propGetDouble(in, kOfxPropTime, 0, &time);
    properties->propGetIntN(in, kOfxImageEffectPropRenderWindow, 4, &window.x1);
    // Logged before the images are fetched, so the window is noted even when the render then
    // fails.
    messages->message(instance, kOfxMessageLog, "", "render %d %d %d %d", window.x1, window.y1,
                      window.x2, window.y2);
    Image source;
    Image output;
    // Nothing is held yet if this fails, so it can return at once; from here on every path goes
    // through the releases below.
    if (fetch(instance, kOfxImageEffectSimpleSourceClipName, time, source) != kOfxStatOK) {
        return kOfxStatFailed;
    }
    OfxStatus status = fetch(instance, kOfxImageEffectOutputClipName, time, output);
    // Checked before any pixel is touched, because the bands compute addresses from the window
    // without looking at the bounds.
    if (status == kOfxStatOK && !(covers(source.bounds, window) && covers(output.bounds, window))) {
        messages->message(instance, kOfxMessageError, "", "an image does not cover the window");
        status = kOfxStatFailed;
    }
    if (status == kOfxStatOK) {
        // The gain is read once, on this thread, so every band uses the same value and none calls
        // the parameter suite.
        Band band{&source, &output, window,
                  static_cast<float>(valueAt<double>(instance, "Gain", time))};
        // Stays 1 if the host writes no count, which still makes one band of the whole window.
        unsigned cpus = 1;
        threads->multiThreadNumCPUs(&cpus);
        status = threads->multiThread(renderBand, cpus, &band);
    }
    // Null when the output could not be fetched.
    if (output.handle) {
        effects->clipReleaseImage(output.handle);
    }
    if (!valueAt<int>(instance, "Leak", time)) {
        effects->clipReleaseImage(source.handle);
    }
    return status;
}

// The one entry point for all actions, told apart by comparing the text of the name, not its
// address. An action not listed gets the default reply, which leaves it to the host.
OfxStatus mainEntry(const char* action, const void* handle, OfxPropertySetHandle in,
                    OfxPropertySetHandle out) {
    // The host passes the handle as const, while the suites want it without. Load and unload do
    // not use it.
    const auto effect = static_cast<OfxImageEffectHandle>(const_cast<void*>(handle));
    const std::string a = action;
    if (a == kOfxActionLoad) return load();
    if (a == kOfxActionDescribe) return describe(effect);
    if (a == kOfxImageEffectActionDescribeInContext) return describeInContext(effect);
    if (a == kOfxActionInstanceChanged) return instanceChanged(effect, in);
    if (a == kOfxImageEffectActionIsIdentity) return isIdentity(effect, in, out);
    if (a == kOfxImageEffectActionRender) return render(effect, in);
    // No data is kept per instance, so there is nothing to set up or free.
    if (a == kOfxActionCreateInstance || a == kOfxActionDestroyInstance || a == kOfxActionUnload) {
        return kOfxStatOK;
    }
    return kOfxStatReplyDefault;
}

// Has static storage, so the pointer given out by `OfxGetPlugin` stays valid while the library is
// loaded.
OfxPlugin probe = {kOfxImageEffectPluginApi,
                   kOfxImageEffectPluginApiVersion,
                   "com.quillonworks.test.HostProbe",
                   1,
                   0,
                   setHost,
                   mainEntry};

}  // namespace

extern "C" {

// Accepts the host without storing it; the plug-in's own `setHost` does that.
OfxStatus OfxSetHost(const OfxHost*) { return kOfxStatOK; }
int OfxGetNumberOfPlugins(void) { return 1; }
// Index 0 is the only one; any other gives null.
OfxPlugin* OfxGetPlugin(int nth) { return nth == 0 ? &probe : nullptr; }
}
