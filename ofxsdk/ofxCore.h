/* Our declarations of the OpenFX core: the types every part of the API shares, the records
 * through which host and plug-in meet, the status codes, the core actions and properties. Written
 * from our measured facts of the API (its record layouts, slot offsets and strings), under the
 * official file and identifier names, split into headers as the official set splits them (each
 * name in the header that defines it officially, each header including what the official one
 * includes), so that a build against the official headers changes the include folder and nothing
 * else (ZQF_OFX_SDK_DIR); ofxsdk/check/OfxRecordLayout.cpp checks the layouts at compile time
 * either way. C linkage; only int, unsigned int, double, char and pointer types, so that every
 * record is the same on Linux x86-64 and 64-bit Windows. */
#ifndef ZQF_OFXSDK_OFX_CORE_H
#define ZQF_OFXSDK_OFX_CORE_H

#include <limits.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Property sets are opaque: the host owns them and the property suite reads and writes them. */
typedef struct OfxPropertySetStruct* OfxPropertySetHandle;

typedef int OfxStatus;

/* Time in frames. */
typedef double OfxTime;

/* What the host hands a plug-in: its descriptor (the host property set) and the function that
 * returns a suite by name and version, NULL when it has none such. */
typedef struct OfxHost {
    OfxPropertySetHandle host;
    const void* (*fetchSuite)(OfxPropertySetHandle host, const char* suiteName, int suiteVersion);
} OfxHost;

/* The one function of a plug-in that receives every action. The handle is the descriptor or the
 * instance the action is for (NULL for load and unload); either argument set may be NULL. */
typedef OfxStatus(OfxPluginEntryPoint)(const char* action, const void* handle,
                                       OfxPropertySetHandle inArgs, OfxPropertySetHandle outArgs);

/* One plug-in of a binary, as OfxGetPlugin returns it; the host keeps the pointer. */
typedef struct OfxPlugin {
    const char* pluginApi;
    int apiVersion;
    const char* pluginIdentifier;
    unsigned int pluginVersionMajor;
    unsigned int pluginVersionMinor;
    void (*setHost)(OfxHost* host);
    OfxPluginEntryPoint* mainEntry;
} OfxPlugin;

/* The functions a plug-in binary exports, found by name. OfxSetHost is optional; when present a
 * host calls it before the other two, and kOfxStatFailed asks it to skip the binary. On Linux
 * the binary must also give them default visibility. */
#ifdef _WIN32
extern __declspec(dllexport) int OfxGetNumberOfPlugins(void);
extern __declspec(dllexport) OfxPlugin* OfxGetPlugin(int nth);
extern __declspec(dllexport) OfxStatus OfxSetHost(const OfxHost* host);
#else
extern int OfxGetNumberOfPlugins(void);
extern OfxPlugin* OfxGetPlugin(int nth);
extern OfxStatus OfxSetHost(const OfxHost* host);
#endif

/* Ranges, points and rectangles. Integer rectangles are in pixel coordinates, double ones in
 * canonical coordinates; x1, y1 is the bottom-left corner (inclusive), x2, y2 the top-right one
 * (exclusive). */
typedef struct OfxRangeI {
    int min, max;
} OfxRangeI;

typedef struct OfxRangeD {
    double min, max;
} OfxRangeD;

typedef struct OfxPointI {
    int x, y;
} OfxPointI;

typedef struct OfxPointD {
    double x, y;
} OfxPointD;

typedef struct OfxRectI {
    int x1, y1, x2, y2;
} OfxRectI;

typedef struct OfxRectD {
    double x1, y1, x2, y2;
} OfxRectD;

/* A side of a rectangle or range without limit. */
#define kOfxFlagInfiniteMin INT_MIN
#define kOfxFlagInfiniteMax INT_MAX

/* Status codes. Image-effect codes from 1000 are in ofxImageEffect.h, the GPU ones in
 * ofxGPURender.h. */
#define kOfxStatOK 0
#define kOfxStatFailed 1
#define kOfxStatErrFatal 2
#define kOfxStatErrUnknown 3
#define kOfxStatErrMissingHostFeature 4
#define kOfxStatErrUnsupported 5
#define kOfxStatErrExists 6
#define kOfxStatErrFormat 7
#define kOfxStatErrMemory 8
#define kOfxStatErrBadHandle 9
#define kOfxStatErrBadIndex 10
#define kOfxStatErrValue 11
#define kOfxStatReplyYes 12
#define kOfxStatReplyNo 13
#define kOfxStatReplyDefault 14
#define kOfxStatUnlicensed 15

/* Actions sent to every plug-in's main entry, compared by content. Load comes first, after
 * setHost; unload last, once every instance is gone. */
#define kOfxActionLoad "OfxActionLoad"
#define kOfxActionDescribe "OfxActionDescribe"
#define kOfxActionUnload "OfxActionUnload"
#define kOfxActionPurgeCaches "OfxActionPurgeCaches"
#define kOfxActionSyncPrivateData "OfxActionSyncPrivateData"
#define kOfxActionCreateInstance "OfxActionCreateInstance"
#define kOfxActionDestroyInstance "OfxActionDestroyInstance"
#define kOfxActionInstanceChanged "OfxActionInstanceChanged"
#define kOfxActionBeginInstanceChanged "OfxActionBeginInstanceChanged"
#define kOfxActionEndInstanceChanged "OfxActionEndInstanceChanged"
#define kOfxActionBeginInstanceEdit "OfxActionBeginInstanceEdit"
#define kOfxActionEndInstanceEdit "OfxActionEndInstanceEdit"

/* Properties every kind of object may carry: the host, descriptors, instances, clips, parameters
 * and action arguments. */
#define kOfxPropAPIVersion "OfxPropAPIVersion"
#define kOfxPropType "OfxPropType"
#define kOfxPropName "OfxPropName"
#define kOfxPropLabel "OfxPropLabel"
#define kOfxPropShortLabel "OfxPropShortLabel"
#define kOfxPropLongLabel "OfxPropLongLabel"
#define kOfxPropVersion "OfxPropVersion"
#define kOfxPropVersionLabel "OfxPropVersionLabel"
#define kOfxPropPluginDescription "OfxPropPluginDescription"
#define kOfxPropIcon "OfxPropIcon"
#define kOfxPropTime "OfxPropTime"
#define kOfxPropIsInteractive "OfxPropIsInteractive"
#define kOfxPropInstanceData "OfxPropInstanceData"
#define kOfxPropChangeReason "OfxPropChangeReason"
#define kOfxPropHostOSHandle "OfxPropHostOSHandle"
#define kOfxPluginPropFilePath "OfxPluginPropFilePath"

/* Values of kOfxPropChangeReason: who changed a parameter or clip. */
#define kOfxChangeUserEdited "OfxChangeUserEdited"
#define kOfxChangePluginEdited "OfxChangePluginEdited"
#define kOfxChangeTime "OfxChangeTime"

/* Pixel depths of images and clips (the sample type of each channel). */
#define kOfxBitDepthNone "OfxBitDepthNone"
#define kOfxBitDepthByte "OfxBitDepthByte"
#define kOfxBitDepthShort "OfxBitDepthShort"
#define kOfxBitDepthHalf "OfxBitDepthHalf"
#define kOfxBitDepthFloat "OfxBitDepthFloat"

#ifdef __cplusplus
}
#endif

#endif
