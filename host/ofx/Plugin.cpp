/*
 * Drives one plug-in through its life by way of the C functions in its OfxPlugin record. load
 * hands over the host and sends the load action, describe fills descriptor_, describeInContext
 * derives an Effect per context from it, and unload ends the sequence. Actions go through send,
 * which calls the main entry and logs the outcome. Asking for a description that has not been made
 * throws OfxHostError, while the plug-in's own answers come back as a status.
 */
#include "Plugin.h"

#include "OfxHostError.h"
#include "TestHost.h"

#include <ofxImageEffect.h>

#include <cstring>

namespace zqf {
namespace ofxhost {

Plugin::Plugin(TestHost& host, const OfxPlugin& record, std::string bundle)
    : host_(host), record_(record), bundle_(std::move(bundle)) {}

std::string Plugin::identifier() const {
    return record_.pluginIdentifier ? record_.pluginIdentifier : "";
}

// A null API name counts as no match, which also keeps it away from strcmp.
bool Plugin::isImageEffect() const {
    return record_.pluginApi && std::strcmp(record_.pluginApi, kOfxImageEffectPluginApi) == 0 &&
           record_.apiVersion == kOfxImageEffectPluginApiVersion;
}

OfxStatus Plugin::load() {
    if (!isImageEffect()) {
        throw OfxHostError(identifier() + " is no image effect of API version 1 (" +
                           (record_.pluginApi ? record_.pluginApi : "no API") + ", version " +
                           std::to_string(record_.apiVersion) + ")");
    }
    if (!record_.setHost || !record_.mainEntry) {
        throw OfxHostError(identifier() + " has no setHost or no main entry");
    }
    {
        // setHost comes before the load action, as OpenFX requires. It is no action and does not
        // pass through send, so it needs a scope of its own.
        TestHost::Scope scope(host_);
        record_.setHost(const_cast<OfxHost*>(host_.ofxHost()));
    }
    const OfxStatus status = send(kOfxActionLoad, nullptr, nullptr, nullptr, "");
    // Any other status, kOfxStatReplyDefault included, leaves the plug-in counted as not loaded.
    loaded_ = status == kOfxStatOK;
    return status;
}

OfxStatus Plugin::describe() {
    // A repeated describe works on the same Effect, not on a blank one; describeAgain is the way
    // to start afresh.
    if (!descriptor_) {
        descriptor_ = std::make_unique<Effect>(*this, bundle_);
    }
    return send(kOfxActionDescribe, descriptor_->handle(), nullptr, nullptr, descriptor_->target());
}

OfxStatus Plugin::describeInContext(const std::string& context) {
    if (!descriptor_) {
        throw OfxHostError(identifier() + ": describeInContext before describe");
    }
    auto described = std::make_unique<Effect>(*descriptor_, context);
    const OfxStatus status = sendDescribeInContext(*described, context);
    // Either branch destroys an Effect stored earlier for this context, so references taken from
    // contextDescriptor before this call no longer hold.
    if (status == kOfxStatOK) {
        contexts_[context] = std::move(described);
    } else {
        contexts_.erase(context);
    }
    return status;
}

OfxStatus Plugin::describeAgain(const std::string& context) {
    // Both effects here are local, so descriptor_ and contexts_ keep what they had.
    const Effect descriptor(*this, bundle_);
    const OfxStatus described =
        send(kOfxActionDescribe, descriptor.handle(), nullptr, nullptr, descriptor.target());
    if (described != kOfxStatOK) {
        return described;
    }
    const Effect contextDescriptor(descriptor, context);
    return sendDescribeInContext(contextDescriptor, context);
}

OfxStatus Plugin::sendDescribeInContext(const Effect& described, const std::string& context) {
    PropertySet inArgs("describeInContext in-arguments");
    inArgs.define(kOfxImageEffectPropContext, std::vector<std::string>{context}, Access::ReadOnly);
    return send(kOfxImageEffectActionDescribeInContext, described.handle(), &inArgs, nullptr,
                described.target());
}

OfxStatus Plugin::unload() {
    const OfxStatus status = send(kOfxActionUnload, nullptr, nullptr, nullptr, "");
    // Cleared whatever status the plug-in answered with.
    loaded_ = false;
    return status;
}

const Effect& Plugin::descriptor() const {
    if (!descriptor_) {
        throw OfxHostError(identifier() + " has not been described");
    }
    return *descriptor_;
}

const Effect& Plugin::contextDescriptor(const std::string& context) const {
    const auto found = contexts_.find(context);
    if (found == contexts_.end()) {
        throw OfxHostError(identifier() + " has not been described in the context " + context);
    }
    return *found->second;
}

// Either argument set may be null and then reaches the plug-in as a null handle. An exception from
// the main entry is noted as a violation and turned into kOfxStatErrFatal, so the action is still
// logged with a status and the caller gets one back.
OfxStatus Plugin::send(const char* action, const void* handle, const PropertySet* inArgs,
                       PropertySet* outArgs, const std::string& target) {
    TestHost::Scope scope(host_);
    OfxStatus status;
    try {
        status = record_.mainEntry(action, handle, inArgs ? inArgs->handle() : nullptr,
                                   outArgs ? outArgs->handle() : nullptr);
    } catch (...) {
        host_.violation(std::string("an exception left the main entry in ") + action);
        status = kOfxStatErrFatal;
    }
    host_.recordAction({action, target, status});
    return status;
}

}  // namespace ofxhost
}  // namespace zqf
