/* Our declarations of the OpenFX time-line suite: the host's current time and its bounds. Like the
 * official header it includes nothing: ofxCore.h (or a header that includes it) comes first. */
#ifndef ZQF_OFXSDK_OFX_TIME_LINE_H
#define ZQF_OFXSDK_OFX_TIME_LINE_H

#ifdef __cplusplus
extern "C" {
#endif

#define kOfxTimeLineSuite "OfxTimeLineSuite"

/* Version 1. Times are frames, as plain doubles. */
typedef struct OfxTimeLineSuiteV1 {
    OfxStatus (*getTime)(void* instance, double* time);
    OfxStatus (*gotoTime)(void* instance, double time);
    OfxStatus (*getTimeBounds)(void* instance, double* firstTime, double* lastTime);
} OfxTimeLineSuiteV1;

#ifdef __cplusplus
}
#endif

#endif
