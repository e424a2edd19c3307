/*
 * Maps a suite's name and version to its static table, matching both exactly, so an unlisted
 * version gives null rather than the nearest one.
 */
#include "Suites.h"

namespace zqf {
namespace ofxhost {

const void* suiteTable(const std::string& name, int version) {
    if (name == kOfxPropertySuite && version == 1) return propertySuite();
    if (name == kOfxImageEffectSuite && version == 1) return imageEffectSuite();
    if (name == kOfxParameterSuite && version == 1) return parameterSuite();
    if (name == kOfxMemorySuite && version == 1) return memorySuite();
    if (name == kOfxMultiThreadSuite && version == 1) return multiThreadSuite();
    // The versions of a suite have tables of different types, so the caller has to cast the result
    // by the version it asked for.
    if (name == kOfxMessageSuite && version == 1) return messageSuiteV1();
    if (name == kOfxMessageSuite && version == 2) return messageSuiteV2();
    if (name == kOfxProgressSuite && version == 1) return progressSuiteV1();
    if (name == kOfxProgressSuite && version == 2) return progressSuiteV2();
    if (name == kOfxTimeLineSuite && version == 1) return timeLineSuite();
    return nullptr;
}

}  // namespace ofxhost
}  // namespace zqf
