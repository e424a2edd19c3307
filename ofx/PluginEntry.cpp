// The binary's exported functions and the records of its two plug-ins. OfxSetHost is not
// provided: the plug-ins need nothing of the host before the records' setHost, which hosts always
// call, and a host pointer kept from OfxSetHost is only promised valid until OfxGetPlugin.
#include "EffectCore.h"
#include "HostSuites.h"
#include "MainEntry.h"
#include "OfxExport.h"
#include "PluginVersion.h"
#include "ofxImageEffect.h"

namespace zqf {
namespace ofx {

namespace {

void setHostOfRecord(OfxHost* host) { setHost(host); }

OfxPlugin plugins[] = {
    {kOfxImageEffectPluginApi, kOfxImageEffectPluginApiVersion, "com.quillonworks.ZQFClamp",
     kMajorVersion, kMinorVersion, setHostOfRecord, mainEntry<kClampCore>},
    {kOfxImageEffectPluginApi, kOfxImageEffectPluginApiVersion, "com.quillonworks.ZQFSoftClip",
     kMajorVersion, kMinorVersion, setHostOfRecord, mainEntry<kSoftClipCore>},
};

const int kPluginCount = static_cast<int>(sizeof plugins / sizeof plugins[0]);

}  // namespace

}  // namespace ofx
}  // namespace zqf

ZQF_OFX_EXPORT int OfxGetNumberOfPlugins(void) { return zqf::ofx::kPluginCount; }

ZQF_OFX_EXPORT OfxPlugin* OfxGetPlugin(int nth) {
    if (nth < 0 || nth >= zqf::ofx::kPluginCount) return nullptr;
    return &zqf::ofx::plugins[nth];
}
