// The OFX plug-in's edition: the plug-in in its bundle on the OFX test host (OfxSession), frames
// as the host's images. A file with alpha renders as an RGBA image, one without as RGB; 16-bit
// images run from 0 to 65535.
#pragma once

#include "Edition.h"
#include "OfxSession.h"

#include <memory>
#include <string>
#include <vector>

namespace zqf {
namespace tool {

class OfxEdition : public Edition {
public:
    OfxEdition(const std::string& module, const std::string& bundle);

    std::string effectName() const override;
    // Parameters by their labels: what the plug-in shows, and the AE edition's names.
    std::vector<ParamInfo> params() const override;
    void setParam(int index, double value) override;
    std::unique_ptr<FrameImage> makeFrame(int width, int height, int depth,
                                          FrameAlpha alpha) override;
    bool takesPremultiplied() const override { return true; }
    // The mask image of the file's own depth, connected to the "Mask" clip.
    void setMask(const MaskPlane& mask, int left, int top, int frameHeight) override;
    void render(FrameImage& input, FrameImage& output, const std::string& what) override;

private:
    OfxSession session_;
    std::unique_ptr<ofxhost::HostImage> mask_;
};

// An OFX parameter as the rules see it: booleans as checkboxes, choices as popups (counted from
// 1), one-dimensional doubles as sliders, every other type unsettable. The alpha parameters the
// plug-ins add after the effect's own are driven by zqf-host's options: "Source Alpha" by
// --alpha (it stays at From Host, and --alpha says what the host hands over), "Invert Mask" by
// --invert-mask and "Mix" by --mix.
ParamInfo ofxParamInfo(const ofxhost::Param& param);

// "double", "choice", "group": the OFX type without its "OfxParamType" prefix.
std::string ofxParamTypeName(const std::string& type);

// kOfxBitDepthByte, kOfxBitDepthShort or kOfxBitDepthFloat for a depth of 8, 16 or 32.
const char* ofxDepthOf(int depth);

}  // namespace tool
}  // namespace zqf
