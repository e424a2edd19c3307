/*
 * Turns the --alpha text into a choice, then settles that choice against the file's own attribute.
 */
#include "AlphaConvention.h"

#include "ToolError.h"

namespace zqf {
namespace tool {

AlphaChoice parseAlphaChoice(const std::string& text) {
    if (text == "file") return AlphaChoice::kFile;
    if (text == "premultiplied") return AlphaChoice::kPremultiplied;
    if (text == "straight") return AlphaChoice::kStraight;
    throw Refusal("--alpha must be file, premultiplied or straight, not \"" + text + "\"");
}

bool takenAsPremultiplied(AlphaChoice choice, const OIIO::ImageSpec& file) {
    switch (choice) {
    case AlphaChoice::kPremultiplied:
        return true;
    case AlphaChoice::kStraight:
        return false;
    case AlphaChoice::kFile:
        break;
    }
    // An absent attribute reads as the default 0, so a file that says nothing counts as
    // premultiplied; a value of 1 gives false.
    return file.get_int_attribute("oiio:UnassociatedAlpha", 0) == 0;
}

}  // namespace tool
}  // namespace zqf
