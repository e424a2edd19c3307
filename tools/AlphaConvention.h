// How a file's colour relates to its alpha. OpenImageIO, opened so that it converts nothing,
// reports oiio:UnassociatedAlpha for files that say their colour is straight (PNG always, TIFF
// with unassociated alpha) and nothing for those whose colour is premultiplied (OpenEXR by the
// format's definition, TIFF with associated alpha); --alpha overrides what the file says.
#pragma once

#include <OpenImageIO/imageio.h>

#include <string>

namespace zqf {
namespace tool {

enum class AlphaChoice { kFile, kPremultiplied, kStraight };

// --alpha's text: file, premultiplied or straight; Refusal otherwise.
AlphaChoice parseAlphaChoice(const std::string& text);

// Whether colour is taken as premultiplied by its alpha.
bool takenAsPremultiplied(AlphaChoice choice, const OIIO::ImageSpec& file);

}  // namespace tool
}  // namespace zqf
