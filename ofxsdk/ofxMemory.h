/* Our declarations of the OpenFX memory suite: general memory from the host. Like the official
 * header it includes nothing: ofxCore.h (or a header that includes it) comes first. */
#ifndef ZQF_OFXSDK_OFX_MEMORY_H
#define ZQF_OFXSDK_OFX_MEMORY_H

#ifdef __cplusplus
extern "C" {
#endif

#define kOfxMemorySuite "OfxMemorySuite"

/* Version 1. The instance handle may be NULL. */
typedef struct OfxMemorySuiteV1 {
    OfxStatus (*memoryAlloc)(void* handle, size_t bytes, void** data);
    OfxStatus (*memoryFree)(void* data);
} OfxMemorySuiteV1;

#ifdef __cplusplus
}
#endif

#endif
