// The suites the host serves: property 1, image effect 1, parameter 1, memory 1, multi-thread 1,
// message 1 and 2, progress 1 and 2, time line 1. Each is one static table; the slots the host
// does not provide hold functions that note the call as a violation (NeverCalled.h).
#pragma once

#include <ofxImageEffect.h>
#include <ofxMemory.h>
#include <ofxMessage.h>
#include <ofxMultiThread.h>
#include <ofxParam.h>
#include <ofxProgress.h>
#include <ofxProperty.h>
#include <ofxTimeLine.h>

#include <string>

namespace zqf {
namespace ofxhost {

const OfxPropertySuiteV1* propertySuite();
const OfxImageEffectSuiteV1* imageEffectSuite();
const OfxParameterSuiteV1* parameterSuite();
const OfxMemorySuiteV1* memorySuite();
const OfxMultiThreadSuiteV1* multiThreadSuite();
const OfxMessageSuiteV1* messageSuiteV1();
const OfxMessageSuiteV2* messageSuiteV2();
const OfxProgressSuiteV1* progressSuiteV1();
const OfxProgressSuiteV2* progressSuiteV2();
const OfxTimeLineSuiteV1* timeLineSuite();

// The table of a suite name and version, or null for one the host does not serve.
const void* suiteTable(const std::string& name, int version);

}  // namespace ofxhost
}  // namespace zqf
