/* Every OpenFX header compiles as C (C11 for the static assertions), and C lays the records out
 * as C++ does; OfxRecordLayout.cpp checks each member. All but ofxParametricParam.h: the official
 * one declares its suite with C++'s bool, so a C source cannot include it. */
#include <ofxColour.h>
#include <ofxCore.h>
#include <ofxGPURender.h>
#include <ofxImageEffect.h>
#include <ofxMemory.h>
#include <ofxMessage.h>
#include <ofxMultiThread.h>
#include <ofxOld.h>
#include <ofxParam.h>
#include <ofxPixels.h>
#include <ofxProgress.h>
#include <ofxProperty.h>
#include <ofxTimeLine.h>

#include <stddef.h>

_Static_assert(sizeof(OfxPlugin) == 48 && offsetof(OfxPlugin, mainEntry) == 40, "OfxPlugin");
_Static_assert(sizeof(OfxHost) == 16 && offsetof(OfxHost, fetchSuite) == 8, "OfxHost");
_Static_assert(sizeof(OfxRectI) == 16 && sizeof(OfxRectD) == 32, "rectangles");
_Static_assert(sizeof(OfxRGBColourS) == 6 && sizeof(OfxRGBAColourF) == 16, "pixels");
_Static_assert(sizeof(OfxYUVAColourS) == 8 && sizeof(OfxBytes) == 16, "old and byte records");
_Static_assert(sizeof(OfxPropertySuiteV1) == 144 &&
                   offsetof(OfxPropertySuiteV1, propGetDimension) == 136,
               "property suite");
_Static_assert(sizeof(OfxImageEffectSuiteV1) == 104 &&
                   offsetof(OfxImageEffectSuiteV1, imageMemoryUnlock) == 96,
               "image effect suite");
_Static_assert(sizeof(OfxParameterSuiteV1) == 144 &&
                   offsetof(OfxParameterSuiteV1, paramEditEnd) == 136,
               "parameter suite");
_Static_assert(sizeof(OfxMemorySuiteV1) == 16, "memory suite");
_Static_assert(sizeof(OfxMultiThreadSuiteV1) == 72 &&
                   offsetof(OfxMultiThreadSuiteV1, mutexTryLock) == 64,
               "multi-thread suite");
_Static_assert(sizeof(OfxMessageSuiteV1) == 8 && sizeof(OfxMessageSuiteV2) == 24, "message suites");
_Static_assert(sizeof(OfxProgressSuiteV1) == 24 && sizeof(OfxProgressSuiteV2) == 24,
               "progress suites");
_Static_assert(sizeof(OfxTimeLineSuiteV1) == 24, "time-line suite");
