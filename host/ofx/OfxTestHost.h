// The OFX test host: loads an OpenFX bundle as hosts do, serves the plug-ins the suites of our
// OFX declarations, and sends them the actions a host sends, over images the test owns. Include
// this header alone.
//
//   using namespace zqf::ofxhost;
//   TestHost host;                                     // descriptor, suites, faults, log
//   Binary binary(host, "dist/ofx/ZQF.ofx.bundle");    // Contents/<platform>/ZQF.ofx
//   Plugin& clamp = binary.plugin("com.quillonworks.ZQFClamp");
//   ASSERT_EQ(clamp.load(), kOfxStatOK);               // setHost, then load
//   ASSERT_EQ(clamp.describe(), kOfxStatOK);
//   ASSERT_EQ(clamp.describeInContext(kOfxImageEffectContextFilter), kOfxStatOK);
//   clamp.descriptor().properties().getString(kOfxPropLabel);      // what the plug-in declared
//   clamp.contextDescriptor(kOfxImageEffectContextFilter).params().param("RGB Max").properties();
//
//   HostImage source({kOfxBitDepthFloat, kOfxImageComponentRGBA, {0, 0, 64, 32}});
//   *source.samples<float>(3, 4) = 2.5f;               // R of pixel (3, 4)
//   {
//       Instance instance(clamp, kOfxImageEffectContextFilter, &source);
//       ASSERT_EQ(instance.create(), kOfxStatOK);
//       EXPECT_TRUE(instance.setValue("RGB Max", 0.5).ok());  // with the instanceChanged group
//       ASSERT_EQ(instance.getClipPreferences(), kOfxStatOK);
//       HostImage output({kOfxBitDepthFloat, kOfxImageComponentRGBA, {-8, -8, 72, 40}, true});
//       RenderOptions options;
//       options.window = {0, 0, 64, 32};
//       options.tiles = splitIntoTiles(options.window, 2, 3);  // six render actions...
//       options.threads = 3;                                    // ...on three host threads
//       ASSERT_EQ(instance.renderFrame(options, output), kOfxStatOK);
//       EXPECT_TRUE(output.untouchedOutside(options.window));
//   }                                                  // destroyInstance
//   EXPECT_TRUE(host.log().violations.empty());        // nothing the plug-in must never do
//   // ~Binary sends unload to plug-ins still loaded
//
// Faults: host.faults.missingSuites ({kOfxMultiThreadSuite}), host.faults.source.fails,
// .cropped / .croppedBounds, .depth, .components, .wrongRowBytes / .rowBytes (and the same for
// output); a Source image of a depth or components the plug-in did not declare is simply made so.
// Actions for an instance not created, or destroyed, the host refuses itself (OfxHostError).
// host.log() has every action with its status, the suites asked for, messages, image requests,
// multiThread calls, unknown properties and violations.
#pragma once

#include "Binary.h"
#include "Effect.h"
#include "HostImage.h"
#include "HostLog.h"
#include "Instance.h"
#include "OfxHostError.h"
#include "Param.h"
#include "Plugin.h"
#include "PluginSearch.h"
#include "PropertySet.h"
#include "TestHost.h"

#include <ofxImageEffect.h>
#include <ofxMemory.h>
#include <ofxMessage.h>
#include <ofxMultiThread.h>
#include <ofxParam.h>
#include <ofxProgress.h>
#include <ofxProperty.h>
#include <ofxTimeLine.h>
