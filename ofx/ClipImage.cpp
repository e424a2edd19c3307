#include "ClipImage.h"

#include "ActionFailure.h"
#include "HostSuites.h"
#include "PropertySet.h"

#include <sstream>

namespace zqf {
namespace ofx {

namespace {

std::string timeText(OfxTime time) {
    std::ostringstream text;
    text << time;
    return text.str();
}

}  // namespace

ClipImage::Held::~Held() {
    if (image) static_cast<void>(hostSuites().imageEffect->clipReleaseImage(image));
}

ClipImage::ClipImage(OfxImageEffectHandle instance, const char* clip, OfxTime time) : clip_(clip) {
    const OfxImageEffectSuiteV1& suite = *hostSuites().imageEffect;
    OfxImageClipHandle handle = nullptr;
    check(suite.clipGetHandle(instance, clip, &handle, nullptr), "clipGetHandle", clip);
    const OfxStatus status = suite.clipGetImage(handle, time, nullptr, &held_.image);
    if (status != kOfxStatOK || !held_.image) {
        held_.image = nullptr;
        throw ActionFailure(status == kOfxStatErrMemory ? kOfxStatErrMemory : kOfxStatFailed,
                            std::string("the host gave no ") + clip + " image at time " +
                                timeText(time) + " (clipGetImage answered " + statusText(status) +
                                ")");
    }
    const PropertySet props(held_.image);
    facts_.depth = props.getString(kOfxImageEffectPropPixelDepth);
    facts_.components = props.getString(kOfxImageEffectPropComponents);
    int bounds[4] = {};
    props.getInts(kOfxImagePropBounds, bounds, 4);
    facts_.bounds = {bounds[0], bounds[1], bounds[2], bounds[3]};
    facts_.rowBytes = props.getInt(kOfxImagePropRowBytes);
    facts_.data = props.getPointer(kOfxImagePropData);
}

void ClipImage::release() {
    OfxPropertySetHandle image = held_.image;
    held_.image = nullptr;
    check(hostSuites().imageEffect->clipReleaseImage(image), "clipReleaseImage", clip_);
}

}  // namespace ofx
}  // namespace zqf
