/* Our declarations of the OpenFX multi-thread suite: the host runs a function on several of its
 * threads at once and waits for all of them, and lends mutexes. */
#ifndef ZQF_OFXSDK_OFX_MULTI_THREAD_H
#define ZQF_OFXSDK_OFX_MULTI_THREAD_H

#include "ofxCore.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kOfxMultiThreadSuite "OfxMultiThreadSuite"

typedef struct OfxMutex* OfxMutexHandle;

/* Run once on each thread, with the thread's index 0 .. count-1. */
typedef void(OfxThreadFunctionV1)(unsigned int threadIndex, unsigned int threadMax,
                                  void* customArg);

/* Version 1. multiThreadIsSpawnedThread returns 1 on a thread that multiThread started, else 0;
 * mutexTryLock returns kOfxStatOK when it locked and kOfxStatFailed when it did not. Note the
 * capital L of mutexUnLock. */
typedef struct OfxMultiThreadSuiteV1 {
    OfxStatus (*multiThread)(OfxThreadFunctionV1 func, unsigned int nThreads, void* customArg);
    OfxStatus (*multiThreadNumCPUs)(unsigned int* nCPUs);
    OfxStatus (*multiThreadIndex)(unsigned int* threadIndex);
    int (*multiThreadIsSpawnedThread)(void);
    OfxStatus (*mutexCreate)(OfxMutexHandle* mutex, int lockCount);
    OfxStatus (*mutexDestroy)(const OfxMutexHandle mutex);
    OfxStatus (*mutexLock)(const OfxMutexHandle mutex);
    OfxStatus (*mutexUnLock)(const OfxMutexHandle mutex);
    OfxStatus (*mutexTryLock)(const OfxMutexHandle mutex);
} OfxMultiThreadSuiteV1;

#ifdef __cplusplus
}
#endif

#endif
