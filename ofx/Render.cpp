#include "ActionFailure.h"
#include "Actions.h"
#include "BandRender.h"
#include "ClipImage.h"
#include "HostParamValues.h"
#include "ImageCheck.h"
#include "PropertySet.h"

#include <vector>

namespace zqf {
namespace ofx {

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
    renderInBands(core, renderRect(rect), imageView(source.facts(), format),
                  imageView(output.facts(), format), values.data());
    output.release();
    source.release();
}

}  // namespace ofx
}  // namespace zqf
