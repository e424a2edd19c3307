/*
 * Adapts the tool's edition interface to an OFX plug-in run by an OfxSession. Frames are host
 * images seen through a top-down view, and parameters are translated both ways between the
 * plug-in's own numbering and the tool's. Two conversions run through the code: the file's rows
 * count down from the top while OFX rows count up from the bottom, and popups count from 1 while
 * OFX choices count from 0. The session borrows the mask image owned here, so replacing it follows
 * a fixed order.
 */
#include "OfxEdition.h"

#include "CompositeParams.h"

#include <cfloat>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace zqf {
namespace tool {

namespace {

using ofxhost::HostImage;

// An OFX range's open side is the largest double, an effect's the infinite float.
double rangeLimit(double limit) {
    const double infinity = std::numeric_limits<double>::infinity();
    if (limit <= -DBL_MAX) return -infinity;
    if (limit >= DBL_MAX) return infinity;
    return limit;
}

// The bounds are left, bottom, right, top, with right and top excluded. A frame without alpha
// keeps the spec's default premultiplication, as neither condition below applies.
ofxhost::ImageSpec frameSpec(int width, int height, int depth, FrameAlpha alpha) {
    ofxhost::ImageSpec spec(
        ofxDepthOf(depth),
        alpha == FrameAlpha::kNone ? kOfxImageComponentRGB : kOfxImageComponentRGBA,
        {0, 0, width, height});
    if (alpha == FrameAlpha::kPremultiplied) spec.premultiplication = kOfxImagePreMultiplied;
    if (alpha == FrameAlpha::kStraight) spec.premultiplication = kOfxImageUnPreMultiplied;
    return spec;
}

class ImageFrame : public FrameImage {
public:
    ImageFrame(int width, int height, int depth, FrameAlpha alpha)
        : image(frameSpec(width, height, depth, alpha)),
          depth_(depth),
          alpha_(alpha != FrameAlpha::kNone) {}

    // OFX rows run bottom to top: the file's top row is the image's highest.
    ImageView view() override {
        const int full = depth_ == 8 ? 255 : depth_ == 16 ? kFullRange16 : 1;
        // Starting at the highest row with a negative row step lets a top-down reader walk a
        // bottom-up image: at height 1080 the file's row 0 is y 1079 and its row 1 is y 1078.
        return {image.pixel(0, image.height() - 1),
                -static_cast<std::ptrdiff_t>(image.rowBytes()),
                0,
                0,
                {alpha_ ? ChannelOrder::Rgba : ChannelOrder::Rgb, depth_, full}};
    }
    int width() const override { return image.width(); }
    std::string holder() const override { return "the " + std::to_string(depth_) + "-bit image"; }

    HostImage image;

private:
    int depth_;
    bool alpha_;
};

// Frames handed to render must come from this edition's makeFrame; another FrameImage type is a
// programming error, hence logic_error and not a message for the user.
HostImage& imageOf(FrameImage& frame) {
    ImageFrame* image = dynamic_cast<ImageFrame*>(&frame);
    if (image == nullptr) throw std::logic_error("a frame of another edition");
    return image->image;
}

// The option that drives one of the alpha parameters, by its script name; "" for the effect's own.
std::string optionOf(const std::string& scriptName) {
    // The entries pair with kCompositeParams by position. A parameter added there needs its option
    // here at the same index, since an entry left out would be a null pointer.
    const char* const options[COMPOSITE_NUM_PARAMS] = {"--alpha", "--invert-mask", "--mix"};
    for (int i = 0; i < COMPOSITE_NUM_PARAMS; ++i)
        if (scriptName == kCompositeParams[i].scriptName) return options[i];
    return "";
}

// The mask's samples as an image of their own depth: bytes and shorts as the file's integers
// (OFX shorts run to 65535, as 16-bit files do), anything else as floats.
template <class Sample>
void fillMask(ofxhost::HostImage& image, const MaskPlane& mask, int left, int top,
              int frameHeight) {
    for (int row = 0; row < mask.height; ++row) {
        const float* s = &mask.samples[std::size_t(row) * mask.width];
        // With a frame height of 100 and top 10, mask row 0 lands on y 89 and row 1 on y 88. This
        // must agree with the bounds setMask gives the image, whose upper edge is then 90,
        // excluded.
        Sample* p = image.samples<Sample>(left, frameHeight - 1 - top - row);
        for (int x = 0; x < mask.width; ++x) p[x] = static_cast<Sample>(s[x]);
    }
}

}  // namespace

std::string ofxParamTypeName(const std::string& type) {
    const std::string prefix = "OfxParamType";
    // A type shorter than the prefix just compares unequal, and the bare prefix is returned whole,
    // so name[0] below always exists. Only the first letter is lowered: "OfxParamTypeDouble2D"
    // becomes "double2D".
    if (type.compare(0, prefix.size(), prefix) != 0 || type.size() == prefix.size()) return type;
    std::string name = type.substr(prefix.size());
    if (name[0] >= 'A' && name[0] <= 'Z') name[0] = static_cast<char>(name[0] - 'A' + 'a');
    return name;
}

const char* ofxDepthOf(int depth) {
    return depth == 8 ? kOfxBitDepthByte : depth == 16 ? kOfxBitDepthShort : kOfxBitDepthFloat;
}

ParamInfo ofxParamInfo(const ofxhost::Param& param) {
    const ofxhost::PropertySet& props = param.properties();
    ParamInfo info;
    info.name = props.getString(kOfxPropLabel);
    info.typeName = ofxParamTypeName(param.type());
    info.option = optionOf(props.getString(kOfxParamPropScriptName));
    if (param.type() == kOfxParamTypeBoolean) {
        info.kind = ParamKind::kCheckbox;
        info.value = param.numbers().at(0);
    } else if (param.type() == kOfxParamTypeChoice) {
        info.kind = ParamKind::kPopup;
        info.choices = props.strings(kOfxParamPropChoiceOption);
        info.choiceCount = static_cast<int>(info.choices.size());
        // Choice index 0 is shown as popup value 1; setParam subtracts the 1 again, so the two
        // must change together.
        info.value = param.numbers().at(0) + 1;
    } else if (param.type() == kOfxParamTypeDouble) {
        info.kind = ParamKind::kSlider;
        info.validMin = rangeLimit(props.getDouble(kOfxParamPropMin));
        info.validMax = rangeLimit(props.getDouble(kOfxParamPropMax));
        info.value = param.numbers().at(0);
    }
    return info;
}

OfxEdition::OfxEdition(const std::string& module, const std::string& bundle)
    : session_(module, bundle) {}

std::string OfxEdition::effectName() const {
    return session_.plugin().descriptor().properties().getString(kOfxPropLabel);
}

std::vector<ParamInfo> OfxEdition::params() const {
    const ofxhost::ParamSet& params = session_.instance().params();
    std::vector<ParamInfo> infos;
    for (const std::string& name : params.names())
        infos.push_back(ofxParamInfo(params.param(name)));
    return infos;
}

void OfxEdition::setParam(int index, double value) {
    const ofxhost::ParamSet& params = session_.instance().params();
    // The index is a position in the same name list that params() walks; one outside it makes at()
    // throw.
    const std::string name = params.names().at(static_cast<std::size_t>(index));
    const bool choice = params.param(name).type() == kOfxParamTypeChoice;
    session_.setValue(name, choice ? value - 1 : value);
}

std::unique_ptr<FrameImage> OfxEdition::makeFrame(int width, int height, int depth,
                                                  FrameAlpha alpha) {
    return std::unique_ptr<FrameImage>(new ImageFrame(width, height, depth, alpha));
}

void OfxEdition::setMask(const MaskPlane& mask, int left, int top, int frameHeight) {
    const int depth = mask.kind == SampleKind::kUint8    ? 8
                      : mask.kind == SampleKind::kUint16 ? 16
                                                         : 32;
    // Rows run bottom to top: the mask's top row is its highest.
    const int y2 = frameHeight - top;
    // The session must let go of the old image before reset destroys it, and gets the new one
    // after it is filled. Connecting earlier would leave the clip with a dangling pointer or an
    // unfinished mask.
    session_.connectMask(nullptr);
    mask_.reset(new HostImage({ofxDepthOf(depth),
                               kOfxImageComponentAlpha,
                               {left, y2 - mask.height, left + mask.width, y2}}));
    if (depth == 8) {
        fillMask<std::uint8_t>(*mask_, mask, left, top, frameHeight);
    } else if (depth == 16) {
        fillMask<std::uint16_t>(*mask_, mask, left, top, frameHeight);
    } else {
        fillMask<float>(*mask_, mask, left, top, frameHeight);
    }
    session_.connectMask(mask_.get());
}

void OfxEdition::render(FrameImage& input, FrameImage& output, const std::string& what) {
    session_.render(imageOf(input), imageOf(output), what);
}

}  // namespace tool
}  // namespace zqf
