#include "OfxEdition.h"

#include <cfloat>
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

class ImageFrame : public FrameImage {
public:
    ImageFrame(int width, int height, int depth, bool alpha)
        : image({ofxDepthOf(depth),
                 alpha ? kOfxImageComponentRGBA : kOfxImageComponentRGB,
                 {0, 0, width, height}}),
          depth_(depth),
          alpha_(alpha) {}

    // OFX rows run bottom to top: the file's top row is the image's highest.
    ImageView view() override {
        const int full = depth_ == 8 ? 255 : depth_ == 16 ? kFullRange16 : 1;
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

HostImage& imageOf(FrameImage& frame) {
    ImageFrame* image = dynamic_cast<ImageFrame*>(&frame);
    if (image == nullptr) throw std::logic_error("a frame of another edition");
    return image->image;
}

}  // namespace

std::string ofxParamTypeName(const std::string& type) {
    const std::string prefix = "OfxParamType";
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
    if (param.type() == kOfxParamTypeBoolean) {
        info.kind = ParamKind::kCheckbox;
        info.value = param.numbers().at(0);
    } else if (param.type() == kOfxParamTypeChoice) {
        info.kind = ParamKind::kPopup;
        info.choices = props.strings(kOfxParamPropChoiceOption);
        info.choiceCount = static_cast<int>(info.choices.size());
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
    const std::string name = params.names().at(static_cast<std::size_t>(index));
    const bool choice = params.param(name).type() == kOfxParamTypeChoice;
    session_.setValue(name, choice ? value - 1 : value);
}

std::unique_ptr<FrameImage> OfxEdition::makeFrame(int width, int height, int depth, bool alpha) {
    return std::unique_ptr<FrameImage>(new ImageFrame(width, height, depth, alpha));
}

void OfxEdition::render(FrameImage& input, FrameImage& output, const std::string& what) {
    session_.render(imageOf(input), imageOf(output), what);
}

}  // namespace tool
}  // namespace zqf
