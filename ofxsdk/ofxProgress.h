/* Our declarations of the OpenFX progress suite. Version 2 differs only in progressStart's
 * message id; a plug-in asks for 2 first, then 1. Like the official header it includes nothing:
 * ofxCore.h (or a header that includes it) comes first. */
#ifndef ZQF_OFXSDK_OFX_PROGRESS_H
#define ZQF_OFXSDK_OFX_PROGRESS_H

#ifdef __cplusplus
extern "C" {
#endif

#define kOfxProgressSuite "OfxProgressSuite"

/* Version 1. progressUpdate answers kOfxStatReplyNo when the user asked to stop. */
typedef struct OfxProgressSuiteV1 {
    OfxStatus (*progressStart)(void* effectInstance, const char* label);
    OfxStatus (*progressUpdate)(void* effectInstance, double progress);
    OfxStatus (*progressEnd)(void* effectInstance);
} OfxProgressSuiteV1;

/* Version 2. */
typedef struct OfxProgressSuiteV2 {
    OfxStatus (*progressStart)(void* effectInstance, const char* label, const char* messageId);
    OfxStatus (*progressUpdate)(void* effectInstance, double progress);
    OfxStatus (*progressEnd)(void* effectInstance);
} OfxProgressSuiteV2;

#ifdef __cplusplus
}
#endif

#endif
