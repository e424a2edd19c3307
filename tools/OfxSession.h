// One plug-in of an OFX bundle loaded into the OFX test host, described, and one instance of it
// created in the filter context (Source and Output), as every zqf-host command needs it under
// --api ofx. The same actions an OFX host sends, every status checked.
#pragma once

#include "OfxTestHost.h"

#include <memory>
#include <string>
#include <vector>

namespace zqf {
namespace tool {

class OfxSession {
public:
    // MODULE as the command line gives it (ModulePath.h), bundle as --bundle does ("" for the
    // installed one). Throws Failure naming the bundle and the reason when it cannot be loaded or
    // an action fails, Refusal when the bundle holds no such plug-in.
    OfxSession(const std::string& module, const std::string& bundle);
    OfxSession(const OfxSession&) = delete;
    OfxSession& operator=(const OfxSession&) = delete;

    const std::string& bundlePath() const { return bundle_; }
    const std::string& binaryPath() const { return binary_->path(); }
    const ofxhost::Plugin& plugin() const { return *plugin_; }
    // The contexts the plug-in was described in: filter, and general where it declares it.
    const std::vector<std::string>& contexts() const { return contexts_; }
    const ofxhost::Effect& instance() const { return instance_->effect(); }

    // Connects the image to the "Mask" clip for the renders that follow, or nullptr to disconnect
    // it; the image must outlive its connection.
    void connectMask(ofxhost::HostImage* mask);

    // A parameter of the instance, by its OFX name, changed as a user changes it.
    void setValue(const std::string& name, double value);

    // The whole of source rendered into output, of the same bounds, depth and components: the
    // clip preferences, then begin sequence, render and end sequence. Throws Failure naming
    // `what`, the status and the plug-in's messages.
    void render(ofxhost::HostImage& source, ofxhost::HostImage& output, const std::string& what);

private:
    // Failure unless status is kOfxStatOK (or kOfxStatReplyDefault where `orDefault`), naming
    // what failed and the messages the plug-in posted since the log was last cleared.
    void expectOk(OfxStatus status, const std::string& what, bool orDefault = false) const;

    ofxhost::TestHost host_;
    std::string bundle_;
    std::unique_ptr<ofxhost::Binary> binary_;
    ofxhost::Plugin* plugin_ = nullptr;
    std::vector<std::string> contexts_;
    std::unique_ptr<ofxhost::Instance> instance_;
};

// "OFX status 1 (kOfxStatFailed)".
std::string ofxStatusText(OfxStatus status);

}  // namespace tool
}  // namespace zqf
