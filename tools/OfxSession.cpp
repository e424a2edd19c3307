/*
 * Takes an OFX plug-in from a bundle path to a live filter instance and then changes its
 * parameters and renders with it. The constructor runs the steps in the order they depend on each
 * other: check the bundle, open its binary, find the plug-in, load, describe, describe in context,
 * create the instance. Statuses go through expectOk, which turns a bad one into a Failure quoting
 * the host's logged messages. Changes and renders clear that log first, so a message quoted
 * belongs to the call that failed.
 */
#include "OfxSession.h"

#include "ModulePath.h"
#include "ToolError.h"

#include <OpenImageIO/filesystem.h>

namespace zqf {
namespace tool {

namespace {

using ofxhost::OfxHostError;

// Indexed by the status value itself, so the order must follow the numbers of the OFX status codes
// from 0 to 14, without gaps.
const char* const kStatusNames[] = {"kOfxStatOK",
                                    "kOfxStatFailed",
                                    "kOfxStatErrFatal",
                                    "kOfxStatErrUnknown",
                                    "kOfxStatErrMissingHostFeature",
                                    "kOfxStatErrUnsupported",
                                    "kOfxStatErrExists",
                                    "kOfxStatErrFormat",
                                    "kOfxStatErrMemory",
                                    "kOfxStatErrBadHandle",
                                    "kOfxStatErrBadIndex",
                                    "kOfxStatErrValue",
                                    "kOfxStatReplyYes",
                                    "kOfxStatReplyNo",
                                    "kOfxStatReplyDefault"};

Failure bundleFailure(const std::string& reason) {
    return Failure("cannot load OFX bundle: " + reason);
}

// The binary as hosts find it, checked before it is loaded so that each way of missing it is
// named plainly.
void checkBundle(const std::string& bundle) {
    if (!OIIO::Filesystem::is_directory(bundle))
        throw bundleFailure(bundle +
                            ": no such folder; the bundle is ZQF.ofx.bundle in dist/ofx beside "
                            "zqf-host's folder, or --bundle PATH");
    std::string binary;
    try {
        binary = ofxhost::Binary::binaryPath(bundle);
    } catch (const OfxHostError& error) {
        throw bundleFailure(error.what());
    }
    // The message gives the binary's path within the bundle. The substr relies on binaryPath
    // returning the bundle's path, one separator and the rest.
    if (!OIIO::Filesystem::is_regular(binary))
        throw bundleFailure(bundle + " holds no binary " + binary.substr(bundle.size() + 1));
}

// The pointer refers to a plug-in held by the binary, so it must not outlive it. If two share an
// identifier the first is taken.
ofxhost::Plugin* findPlugin(const ofxhost::Binary& binary, const std::string& identifier) {
    for (int i = 0; i < binary.pluginCount(); ++i)
        if (binary.plugin(i).identifier() == identifier) return &binary.plugin(i);
    return nullptr;
}

std::string identifiersOf(const ofxhost::Binary& binary) {
    std::string list;
    for (int i = 0; i < binary.pluginCount(); ++i)
        list += (i ? ", " : "") + binary.plugin(i).identifier();
    return list.empty() ? "none" : list;
}

bool declares(const std::vector<std::string>& contexts, const std::string& context) {
    for (const std::string& c : contexts)
        if (c == context) return true;
    return false;
}

// Disconnects Source when a render ends, however it ends, before its image goes.
class SourceConnection {
public:
    SourceConnection(ofxhost::Instance& instance, ofxhost::HostImage& source)
        : instance_(instance) {
        instance_.connectSource(&source);
    }
    ~SourceConnection() { instance_.connectSource(nullptr); }
    // A copy's destructor would disconnect Source while the original still needs it.
    SourceConnection(const SourceConnection&) = delete;
    SourceConnection& operator=(const SourceConnection&) = delete;

private:
    ofxhost::Instance& instance_;
};

}  // namespace

std::string ofxStatusText(OfxStatus status) {
    const int count = sizeof kStatusNames / sizeof kStatusNames[0];
    std::string text = "OFX status " + std::to_string(status);
    // Status 1 reads "OFX status 1 (kOfxStatFailed)"; one outside the table, such as the image
    // format error 1000, keeps just its number.
    if (status >= 0 && status < count) text += std::string(" (") + kStatusNames[status] + ")";
    return text;
}

OfxSession::OfxSession(const std::string& module, const std::string& bundle)
    : bundle_(resolveBundlePath(bundle)) {
    checkBundle(bundle_);
    try {
        binary_.reset(new ofxhost::Binary(host_, bundle_));
    } catch (const OfxHostError& error) {
        throw bundleFailure(error.what());
    }
    const std::string identifier = resolvePluginIdentifier(module);
    plugin_ = findPlugin(*binary_, identifier);
    // An unknown name is a Refusal, a matter of what was asked for, while a bundle or plug-in that
    // does not work is a Failure. The identifiers listed come from the opened binary, so the user
    // can pick one.
    if (plugin_ == nullptr)
        throw Refusal("no plug-in \"" + module + "\" in " + bundle_ + "; MODULE is " +
                      shortNamesText() + " or a plug-in's identifier: " + identifiersOf(*binary_));
    try {
        expectOk(plugin_->load(), identifier + ": load");
    } catch (const OfxHostError& error) {
        throw Failure(identifier + ": " + error.what());
    }
    expectOk(plugin_->describe(), identifier + ": describe");
    const std::vector<std::string> declared =
        plugin_->descriptor().properties().strings(kOfxImageEffectPropSupportedContexts);
    if (!declares(declared, kOfxImageEffectContextFilter))
        throw Failure(identifier + " has no filter context, the one zqf-host renders in");
    // Filter is required above and General is optional. As filter is tried first, it also heads
    // contexts_, the order in which the info listing shows the clips.
    for (const char* context : {kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral}) {
        if (!declares(declared, context)) continue;
        expectOk(plugin_->describeInContext(context),
                 identifier + ": describe in context " + context);
        contexts_.push_back(context);
    }
    instance_.reset(new ofxhost::Instance(*plugin_, kOfxImageEffectContextFilter));
    expectOk(instance_->create(), identifier + ": create instance");
}

void OfxSession::connectMask(ofxhost::HostImage* mask) {
    // A null mask disconnects the clip. Host errors are rethrown as a Failure that names the
    // plug-in.
    try {
        instance_->connectClip("Mask", mask);
    } catch (const OfxHostError& error) {
        throw Failure(plugin_->identifier() + ": " + error.what());
    }
}

void OfxSession::setValue(const std::string& name, double value) {
    host_.clearLog();
    // The change has three steps with a status each. They have all run by the time the first is
    // checked, and a reply of default is accepted because a plug-in need not handle them.
    const ofxhost::ChangeStatus status = instance_->setValue(name, value);
    const std::string what = plugin_->identifier() + ": the change of " + name;
    expectOk(status.begin, what + " (begin)", true);
    expectOk(status.changed, what, true);
    expectOk(status.end, what + " (end)", true);
}

void OfxSession::render(ofxhost::HostImage& source, ofxhost::HostImage& output,
                        const std::string& what) {
    host_.clearLog();
    // Source is connected before the clip preferences are asked for, as these can depend on its
    // depth and components. Being a local object, the connection also ends when one of the checks
    // below throws.
    const SourceConnection connection(*instance_, source);
    expectOk(instance_->getClipPreferences(), "clip preferences for " + what, true);
    const ofxhost::PropertySet& out =
        instance_->effect().clip(kOfxImageEffectOutputClipName).properties();
    const std::string depth = out.getString(kOfxImageEffectPropPixelDepth);
    const std::string components = out.getString(kOfxImageEffectPropComponents);
    // The output image already exists in a fixed format. Rendering into it after the plug-in chose
    // another depth or other components would misread its pixels, so the render stops here.
    if (depth != output.spec().depth || components != output.spec().components)
        throw Failure("render of " + what + ": the plug-in asks for an Output of " + depth + " " +
                      components + ", not the Source's " + source.spec().depth + " " +
                      source.spec().components);
    ofxhost::RenderOptions options;
    options.window = source.bounds();
    // Here a reply of default counts as a failure, since it means the plug-in did not render.
    expectOk(instance_->renderFrame(options, output), "render of " + what);
}

void OfxSession::expectOk(OfxStatus status, const std::string& what, bool orDefault) const {
    if (status == kOfxStatOK || (orDefault && status == kOfxStatReplyDefault)) return;
    std::string text = what + " failed with " + ofxStatusText(status);
    // Messages follow in the order they were logged, for example "render of a.exr failed with OFX
    // status 1 (kOfxStatFailed): no input".
    for (const ofxhost::MessageRecord& message : host_.log().messages) text += ": " + message.text;
    throw Failure(text);
}

}  // namespace tool
}  // namespace zqf
