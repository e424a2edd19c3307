#include "ActionFailure.h"
#include "Actions.h"
#include "BandRender.h"
#include "ClipImage.h"
#include "CompositeParams.h"
#include "HostParamValues.h"
#include "HostSuites.h"
#include "ImageCheck.h"
#include "PropertySet.h"

#include <memory>
#include <vector>

namespace zqf {
namespace ofx {

namespace {

// Whether the instance has a mask clip with something connected to it. A host that made no mask
// clip, or cannot say, has none.
bool maskConnected(OfxImageEffectHandle instance) {
    OfxImageClipHandle clip = nullptr;
    OfxPropertySetHandle props = nullptr;
    if (hostSuites().imageEffect->clipGetHandle(instance, kMaskClipName, &clip, &props) !=
            kOfxStatOK ||
        !props) {
        return false;
    }
    int connected = 0;
    const OfxStatus status =
        hostSuites().property->propGetInt(props, kOfxImageClipPropConnected, 0, &connected);
    return status == kOfxStatOK && connected != 0;
}

// The mask image, or a mask of no pixels (0 everywhere) where the host has none at this time;
// an image the plug-in cannot read fails the render.
std::unique_ptr<ClipImage> fetchMask(OfxImageEffectHandle instance, OfxTime time) {
    auto mask =
        std::make_unique<ClipImage>(instance, kMaskClipName, time, ClipImage::Need::Optional);
    if (!mask->held()) return mask;
    const std::string refusal = maskRefusal(mask->facts());
    if (!refusal.empty()) throw ActionFailure(kOfxStatFailed, refusal);
    return mask;
}

}  // namespace

void render(const EffectCore& core, OfxImageEffectHandle instance, OfxPropertySetHandle inArgs) {
    const PropertySet args(inArgs);
    const OfxTime time = args.getDouble(kOfxPropTime);
    int window[4] = {};
    args.getInts(kOfxImageEffectPropRenderWindow, window, 4);
    const OfxRectI rect = {window[0], window[1], window[2], window[3]};
    if (isEmpty(rect)) return;

    const std::vector<double> values = paramValues(core, instance, time);
    ClipImage source(instance, kOfxImageEffectSimpleSourceClipName, time);
    ClipImage output(instance, kOfxImageEffectOutputClipName, time);
    const std::string refusal = renderRefusal(source.facts(), output.facts(), rect);
    if (!refusal.empty()) throw ActionFailure(kOfxStatFailed, refusal);
    PixelFormat format;
    pixelFormatOf(source.facts().depth, source.facts().components, &format);
    Composite composite =
        compositeFromValues(values.data() + core.paramCount,
                            source.facts().premultiplication == kOfxImagePreMultiplied);
    std::unique_ptr<ClipImage> mask;
    MaskImage maskView{};
    if (maskConnected(instance)) {
        mask = fetchMask(instance, time);
        if (mask) {
            maskView = maskImage(mask->facts(), source.facts().renderScale);
            composite.mask = &maskView;
        }
    }
    renderInBands(core, renderRect(rect), imageView(source.facts(), format),
                  imageView(output.facts(), format), values.data(), composite);
    if (mask) mask->release();
    output.release();
    source.release();
}

}  // namespace ofx
}  // namespace zqf
