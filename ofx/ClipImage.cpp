/*
 * Fetches a clip's image through the image effect suite and copies its properties into facts_,
 * which later code reads instead of asking the host. The constructor either fills the facts,
 * leaves an empty image for an optional clip, or throws. Ownership of the handle sits in held_,
 * where null means there is nothing to give back; release() and the destructor both rely on that.
 */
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

// As a member's destructor this also runs when the ClipImage constructor throws, where ~ClipImage
// would not. The status is dropped because throwing here during unwinding would end the process.
ClipImage::Held::~Held() {
    if (image) static_cast<void>(hostSuites().imageEffect->clipReleaseImage(image));
}

ClipImage::ClipImage(OfxImageEffectHandle instance, const char* clip, OfxTime time, Need need)
    : clip_(clip) {
    const OfxImageEffectSuiteV1& suite = *hostSuites().imageEffect;
    OfxImageClipHandle handle = nullptr;
    OfxPropertySetHandle clipProps = nullptr;
    check(suite.clipGetHandle(instance, clip, &handle, &clipProps), "clipGetHandle", clip);
    const OfxStatus status = suite.clipGetImage(handle, time, nullptr, &held_.image);
    // An OK status with a null handle counts as no image too.
    if (status != kOfxStatOK || !held_.image) {
        // Whatever a failing call left in the handle must not reach clipReleaseImage.
        held_.image = nullptr;
        // An optional clip with nothing at this time is taken as transparent black.
        if (need == Need::Optional && status != kOfxStatErrMemory) {
            facts_.bounds = {0, 0, 0, 0};
            facts_.rowBytes = 0;
            facts_.data = nullptr;
            return;
        }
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
    // The image's own premultiplication wins; the clip's is asked for only when the image has
    // none.
    if (!props.getOptionalString(kOfxImageEffectPropPreMultiplication, &facts_.premultiplication)) {
        facts_.premultiplication =
            PropertySet(clipProps).getString(kOfxImageEffectPropPreMultiplication);
    }
    props.getOptionalDoubles(kOfxImageEffectPropRenderScale, facts_.renderScale, 2);
}

void ClipImage::release() {
    if (!held_.image) return;
    OfxPropertySetHandle image = held_.image;
    // Cleared before check can throw, so the destructor does not release the same image twice.
    held_.image = nullptr;
    check(hostSuites().imageEffect->clipReleaseImage(image), "clipReleaseImage", clip_);
}

}  // namespace ofx
}  // namespace zqf
