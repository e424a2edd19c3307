#include "OutputPlan.h"

#include <cmath>

namespace zqf {
namespace tool {

namespace {

const char* const kDwaLevel = "openexr:dwaCompressionLevel";

// The data type a format holds nearest to the one given. OpenImageIO would narrow a float image
// to 8 bits in PNG and a 16-bit one to half in EXR; these keep more.
OIIO::TypeDesc nearestHeldType(const std::string& formatName, OIIO::TypeDesc wanted) {
    const bool eightBit = wanted == OIIO::TypeDesc::UINT8;
    if (formatName == "png") return eightBit ? OIIO::TypeDesc::UINT8 : OIIO::TypeDesc::UINT16;
    if (formatName == "jpeg") return OIIO::TypeDesc::UINT8;
    if (formatName == "openexr") {
        if (wanted == OIIO::TypeDesc::HALF || eightBit) return OIIO::TypeDesc::HALF;
        return OIIO::TypeDesc::FLOAT;
    }
    return wanted;
}

bool isFloatType(OIIO::TypeDesc type) {
    return type.basetype == OIIO::TypeDesc::FLOAT || type.basetype == OIIO::TypeDesc::HALF ||
           type.basetype == OIIO::TypeDesc::DOUBLE;
}

void dropChannel(OutputPlan& plan, int index) {
    OIIO::ImageSpec& spec = plan.spec;
    spec.channelnames.erase(spec.channelnames.begin() + index);
    if (!spec.channelformats.empty())
        spec.channelformats.erase(spec.channelformats.begin() + index);
    plan.sourceChannels.erase(plan.sourceChannels.begin() + index);
    spec.nchannels -= 1;
    spec.alpha_channel = -1;
}

// The same format keeps the input's compression, and OpenEXR's DWA level with it, which its
// writer takes only as part of the compression's name; another format starts from its own
// default.
void chooseCompression(OIIO::ImageSpec& spec, bool sameFormat, const std::string& asked) {
    const float dwaLevel = spec.get_float_attribute(kDwaLevel, 0.0f);
    // The writer records the level it used; the input's would otherwise be copied as metadata.
    spec.erase_attribute(kDwaLevel);
    if (!asked.empty()) {
        spec.attribute("compression", asked);
        return;
    }
    if (!sameFormat) {
        spec.erase_attribute("compression");
        return;
    }
    const std::string name = spec.get_string_attribute("compression");
    // OpenEXR stores the level as a float; the writer takes a whole number.
    if ((name == "dwaa" || name == "dwab") && dwaLevel > 0.0f)
        spec.attribute("compression", name + ":" + std::to_string(std::lround(dwaLevel)));
}

}  // namespace

OutputPlan planOutput(const OIIO::ImageSpec& input, const std::string& inputFormat,
                      OIIO::ImageOutput& writer, const std::string& compression) {
    OutputPlan plan;
    plan.spec = input;
    for (int c = 0; c < input.nchannels; ++c) plan.sourceChannels.push_back(c);
    const std::string format = writer.format_name();
    plan.spec.set_format(nearestHeldType(format, input.format));
    plan.spec.channelformats.clear();
    plan.clipsToUnit = isFloatType(input.format) && !isFloatType(plan.spec.format);
    if (input.alpha_channel >= 0 && input.alpha_channel < input.nchannels &&
        !writer.supports("alpha")) {
        dropChannel(plan, input.alpha_channel);
        plan.warnings.push_back("the " + format + " format holds no alpha: channel " +
                                input.channelnames[input.alpha_channel] + " is dropped");
    }
    // A tiled input keeps its tiles only in a format that has them.
    if (!writer.supports("tiles")) {
        plan.spec.tile_width = 0;
        plan.spec.tile_height = 0;
        plan.spec.tile_depth = 1;
    }
    chooseCompression(plan.spec, format == inputFormat, compression);
    return plan;
}

}  // namespace tool
}  // namespace zqf
