// The texts a host shows of the plug-ins beside their labels.
#pragma once

#include "EffectCore.h"

#include <string>

namespace zqf {
namespace ofx {

// The menu group of both plug-ins.
const char* const kPluginGrouping = "Quillonworks";

// kOfxPropVersionLabel: "3.0".
std::string versionLabel();

// kOfxPropPluginDescription: the AE effect's About text, "ZQF Clamp v3.0" and the description on
// a line of their own. The AE text breaks the line with a carriage return, the host's convention;
// OFX descriptions are UTF-8 text shown by hosts on any system, so here it is a line feed.
std::string pluginDescription(const EffectCore& core);

}  // namespace ofx
}  // namespace zqf
