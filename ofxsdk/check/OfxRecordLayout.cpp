// The OpenFX records and suites as both sides lay them out, identically on Linux x86-64 and
// 64-bit Windows: every member at its byte offset and with its size, every record's size and
// alignment, every suite slot at its offset with its exact function type, and the constants whose
// values are easy to get wrong. A declaration that differs cannot build. Written in the official
// names alone, each from the header that declares it officially (the GPU codes and names from
// ofxGPURender.h, which ofxImageEffect.h does not include), so a build against the official
// headers (ZQF_OFX_SDK_DIR) checks those by the same asserts: the headers are included with <>,
// from the include path alone.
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

#include <cstddef>
#include <type_traits>

// Does all its work at compile time: each row below expands to static_asserts, so a mismatch stops
// the build with a message naming the record, member or macro. The record and pixel rows and the
// suite rows share one member check; suite rows add the function type on top of it. Status codes
// are compared as integers, strings character by character through a constexpr function. The
// pointer-width check stands first because the 8-byte sizes given below for pointers, handles and
// suite slots presume it.
static_assert(sizeof(void*) == 8, "the OpenFX records are laid out for 64-bit code");

// The null pointer is never dereferenced, since sizeof does not evaluate its operand. The
// arguments are put into the message as spelled, so a row that passes 1 * (4) fails with that text
// rather than with 4. The last assertion has no semicolon; the row supplies it.
#define ZQF_OFX_MEMBER(record, member, offset, bytes)                                        \
    static_assert(offsetof(record, member) == (offset), #record "." #member " at " #offset); \
    static_assert(sizeof(static_cast<record*>(nullptr)->member) == (bytes),                  \
                  #record "." #member " of " #bytes " bytes")
// The size catches what the member rows cannot, such as a member added at the end: a third pointer
// in OfxHost would leave both offsets right but make 24 bytes instead of 16.
#define ZQF_OFX_RECORD(record, bytes, alignment)                              \
    static_assert(sizeof(record) == (bytes), #record " of " #bytes " bytes"); \
    static_assert(alignof(record) == (alignment), #record " aligned to " #alignment)
// A suite slot: its offset, and the function type the caller and the callee must agree on.
#define ZQF_OFX_SLOT(suite, slot, offset, ...)                                                    \
    ZQF_OFX_MEMBER(suite, slot, offset, 8);                                                       \
    static_assert(std::is_same<decltype(static_cast<suite*>(nullptr)->slot), __VA_ARGS__>::value, \
                  #suite "." #slot " of type " #__VA_ARGS__)
// Typedefs are seen through, so OfxStatus and int count as one type. A function type can be passed
// as a single argument because its commas stand inside parentheses.
#define ZQF_OFX_SAME_TYPE(type, expected) \
    static_assert(std::is_same<type, expected>::value, #type " is " #expected)

// Scalars and handles.
ZQF_OFX_SAME_TYPE(OfxStatus, int);
// The time-line suite rows spell times as double where the clip and parameter rows use OfxTime;
// this row is what makes the two the same type.
ZQF_OFX_SAME_TYPE(OfxTime, double);
// Each handle points to its own struct tag, which need not be complete here. Distinct tags let the
// compiler refuse, say, a clip handle where a parameter handle is due, though both are 8-byte
// pointers.
ZQF_OFX_SAME_TYPE(OfxPropertySetHandle, OfxPropertySetStruct*);
ZQF_OFX_SAME_TYPE(OfxImageEffectHandle, OfxImageEffectStruct*);
ZQF_OFX_SAME_TYPE(OfxImageClipHandle, OfxImageClipStruct*);
ZQF_OFX_SAME_TYPE(OfxImageMemoryHandle, OfxImageMemoryStruct*);
ZQF_OFX_SAME_TYPE(OfxParamHandle, OfxParamStruct*);
ZQF_OFX_SAME_TYPE(OfxParamSetHandle, OfxParamSetStruct*);
// The tag is plain OfxMutex, without the Struct ending of the other handles.
ZQF_OFX_SAME_TYPE(OfxMutexHandle, OfxMutex*);
// This is a function type, not a pointer to one, which is why OfxPlugin::mainEntry is checked
// below as OfxPluginEntryPoint*.
ZQF_OFX_SAME_TYPE(OfxPluginEntryPoint,
                  OfxStatus(const char*, const void*, OfxPropertySetHandle, OfxPropertySetHandle));
// Also a plain function type; the multiThread slot takes it as OfxThreadFunctionV1*.
ZQF_OFX_SAME_TYPE(OfxThreadFunctionV1, void(unsigned int, unsigned int, void*));
ZQF_OFX_SAME_TYPE(OfxCustomParamInterpFuncV1,
                  OfxStatus(OfxParamSetHandle, OfxPropertySetHandle, OfxPropertySetHandle));

// The entry points a plug-in binary exports.
ZQF_OFX_SAME_TYPE(decltype(&OfxGetNumberOfPlugins), int (*)());
// decltype does not evaluate its operand, so taking the address here needs no definition of the
// function at link time.
ZQF_OFX_SAME_TYPE(decltype(&OfxGetPlugin), OfxPlugin* (*)(int));
// Not to be confused with the setHost member of OfxPlugin: this one returns a status and takes a
// const host, the member returns nothing and takes a non-const one.
ZQF_OFX_SAME_TYPE(decltype(&OfxSetHost), OfxStatus (*)(const OfxHost*));

ZQF_OFX_MEMBER(OfxPlugin, pluginApi, 0, 8);
ZQF_OFX_MEMBER(OfxPlugin, apiVersion, 8, 4);
// apiVersion ends at byte 12, but a pointer must start on a multiple of 8, so bytes 12 to 15 are
// padding and this member starts at 16.
ZQF_OFX_MEMBER(OfxPlugin, pluginIdentifier, 16, 8);
ZQF_OFX_MEMBER(OfxPlugin, pluginVersionMajor, 24, 4);
// The two version numbers share one 8-byte step, 24 to 27 and 28 to 31, so setHost follows at 32
// with no gap.
ZQF_OFX_MEMBER(OfxPlugin, pluginVersionMinor, 28, 4);
ZQF_OFX_MEMBER(OfxPlugin, setHost, 32, 8);
ZQF_OFX_MEMBER(OfxPlugin, mainEntry, 40, 8);
ZQF_OFX_RECORD(OfxPlugin, 48, 8);
ZQF_OFX_SAME_TYPE(decltype(OfxPlugin::pluginApi), const char*);
ZQF_OFX_SAME_TYPE(decltype(OfxPlugin::apiVersion), int);
ZQF_OFX_SAME_TYPE(decltype(OfxPlugin::pluginIdentifier), const char*);
ZQF_OFX_SAME_TYPE(decltype(OfxPlugin::pluginVersionMajor), unsigned int);
ZQF_OFX_SAME_TYPE(decltype(OfxPlugin::pluginVersionMinor), unsigned int);
ZQF_OFX_SAME_TYPE(decltype(OfxPlugin::setHost), void (*)(OfxHost*));
ZQF_OFX_SAME_TYPE(decltype(OfxPlugin::mainEntry), OfxPluginEntryPoint*);

ZQF_OFX_MEMBER(OfxHost, host, 0, 8);
ZQF_OFX_MEMBER(OfxHost, fetchSuite, 8, 8);
ZQF_OFX_RECORD(OfxHost, 16, 8);
ZQF_OFX_SAME_TYPE(decltype(OfxHost::host), OfxPropertySetHandle);
// A suite comes back as an untyped const void*, so the compiler cannot check the cast to a suite
// record. A slot out of place would call the wrong function with no diagnostic, hence the offset
// and type rows for the suites below.
ZQF_OFX_SAME_TYPE(decltype(OfxHost::fetchSuite),
                  const void* (*)(OfxPropertySetHandle, const char*, int));

// Basic records.
ZQF_OFX_MEMBER(OfxRangeI, min, 0, 4);
ZQF_OFX_MEMBER(OfxRangeI, max, 4, 4);
ZQF_OFX_RECORD(OfxRangeI, 8, 4);
ZQF_OFX_MEMBER(OfxRangeD, min, 0, 8);
ZQF_OFX_MEMBER(OfxRangeD, max, 8, 8);
ZQF_OFX_RECORD(OfxRangeD, 16, 8);
ZQF_OFX_MEMBER(OfxPointI, x, 0, 4);
ZQF_OFX_MEMBER(OfxPointI, y, 4, 4);
ZQF_OFX_RECORD(OfxPointI, 8, 4);
ZQF_OFX_MEMBER(OfxPointD, x, 0, 8);
ZQF_OFX_MEMBER(OfxPointD, y, 8, 8);
ZQF_OFX_RECORD(OfxPointD, 16, 8);
// The order matters as much as the size: ofx/Render.cpp brace-initialises an OfxRectI from the
// four render window integers as x1, y1, x2, y2. Swapping y1 and x2 would still give 16 bytes but
// mix up the edges.
ZQF_OFX_MEMBER(OfxRectI, x1, 0, 4);
ZQF_OFX_MEMBER(OfxRectI, y1, 4, 4);
ZQF_OFX_MEMBER(OfxRectI, x2, 8, 4);
ZQF_OFX_MEMBER(OfxRectI, y2, 12, 4);
ZQF_OFX_RECORD(OfxRectI, 16, 4);
ZQF_OFX_MEMBER(OfxRectD, x1, 0, 8);
ZQF_OFX_MEMBER(OfxRectD, y1, 8, 8);
ZQF_OFX_MEMBER(OfxRectD, x2, 16, 8);
ZQF_OFX_MEMBER(OfxRectD, y2, 24, 8);
ZQF_OFX_RECORD(OfxRectD, 32, 8);
ZQF_OFX_MEMBER(OfxBytes, data, 0, 8);
ZQF_OFX_MEMBER(OfxBytes, length, 8, 8);
ZQF_OFX_RECORD(OfxBytes, 16, 8);
// Size alone cannot tell int from unsigned int or float, so the type is pinned too. One member
// stands for each range, point and rectangle; the others are held by offset and size.
ZQF_OFX_SAME_TYPE(decltype(OfxRangeI::min), int);
ZQF_OFX_SAME_TYPE(decltype(OfxRangeD::min), double);
ZQF_OFX_SAME_TYPE(decltype(OfxPointI::x), int);
ZQF_OFX_SAME_TYPE(decltype(OfxPointD::x), double);
ZQF_OFX_SAME_TYPE(decltype(OfxRectI::x1), int);
ZQF_OFX_SAME_TYPE(decltype(OfxRectD::x1), double);
ZQF_OFX_SAME_TYPE(decltype(OfxBytes::data), const unsigned char*);
// size_t is 8 bytes on both platforms, whereas unsigned long would be only 4 on 64-bit Windows.
ZQF_OFX_SAME_TYPE(decltype(OfxBytes::length), size_t);

// Pixels: R, G, B (, A) at consecutive samples; the YUVA records are deprecated.
#define ZQF_OFX_PIXEL4(record, c0, c1, c2, c3, sample, alignment) \
    ZQF_OFX_MEMBER(record, c0, 0 * (sample), sample);             \
    ZQF_OFX_MEMBER(record, c1, 1 * (sample), sample);             \
    ZQF_OFX_MEMBER(record, c2, 2 * (sample), sample);             \
    ZQF_OFX_MEMBER(record, c3, 3 * (sample), sample);             \
    ZQF_OFX_RECORD(record, 4 * (sample), alignment)
// The names r, g and b are fixed here, while the four-channel macro takes them as arguments
// because the YUVA records use it too. For a 2-byte sample the offsets come out as 0, 2 and 4 and
// the size as 6, so no padding to 8 is allowed and pixels in a row stay packed.
#define ZQF_OFX_PIXEL3(record, sample, alignment)    \
    ZQF_OFX_MEMBER(record, r, 0 * (sample), sample); \
    ZQF_OFX_MEMBER(record, g, 1 * (sample), sample); \
    ZQF_OFX_MEMBER(record, b, 2 * (sample), sample); \
    ZQF_OFX_RECORD(record, 3 * (sample), alignment)
ZQF_OFX_PIXEL4(OfxRGBAColourB, r, g, b, a, 1, 1);
ZQF_OFX_PIXEL4(OfxRGBAColourS, r, g, b, a, 2, 2);
// The record is 16 bytes long but aligned only to its 4-byte sample, so this type gives no ground
// for assuming 16-byte aligned pixels.
ZQF_OFX_PIXEL4(OfxRGBAColourF, r, g, b, a, 4, 4);
ZQF_OFX_PIXEL4(OfxRGBAColourD, r, g, b, a, 8, 8);
ZQF_OFX_PIXEL3(OfxRGBColourB, 1, 1);
ZQF_OFX_PIXEL3(OfxRGBColourS, 2, 2);
ZQF_OFX_PIXEL3(OfxRGBColourF, 4, 4);
ZQF_OFX_PIXEL3(OfxRGBColourD, 8, 8);
ZQF_OFX_PIXEL4(OfxYUVAColourB, y, u, v, a, 1, 1);
ZQF_OFX_PIXEL4(OfxYUVAColourS, y, u, v, a, 2, 2);
ZQF_OFX_PIXEL4(OfxYUVAColourF, y, u, v, a, 4, 4);
ZQF_OFX_SAME_TYPE(decltype(OfxRGBAColourB::r), unsigned char);
// A half-float sample would also take 2 bytes; only the type shows that this one is an integer.
ZQF_OFX_SAME_TYPE(decltype(OfxRGBAColourS::r), unsigned short);
ZQF_OFX_SAME_TYPE(decltype(OfxRGBAColourF::r), float);

// The property suite.
#define ZQF_OFX_PROP_SLOT(slot, offset, value)     \
    ZQF_OFX_SLOT(OfxPropertySuiteV1, slot, offset, \
                 OfxStatus (*)(OfxPropertySetHandle, const char*, int, value))
// The first sixteen slots form four groups (set, set N, get, get N), each in the order pointer,
// string, double, int. An offset is therefore group * 32 + kind * 8: propGetDouble is group 2,
// kind 2, so 64 + 16 = 80.
ZQF_OFX_PROP_SLOT(propSetPointer, 0, void*);
ZQF_OFX_PROP_SLOT(propSetString, 8, const char*);
ZQF_OFX_PROP_SLOT(propSetDouble, 16, double);
ZQF_OFX_PROP_SLOT(propSetInt, 24, int);
// In the N slots the int is the number of values, not an index as in the single-value slots. Both
// are plain int, so the type check cannot catch a mix-up.
ZQF_OFX_PROP_SLOT(propSetPointerN, 32, void* const*);
ZQF_OFX_PROP_SLOT(propSetStringN, 40, const char* const*);
ZQF_OFX_PROP_SLOT(propSetDoubleN, 48, const double*);
ZQF_OFX_PROP_SLOT(propSetIntN, 56, const int*);
ZQF_OFX_PROP_SLOT(propGetPointer, 64, void**);
// The result is char**, not const char**, so the caller's variable has to be a char* even though
// the text is only to be read.
ZQF_OFX_PROP_SLOT(propGetString, 72, char**);
ZQF_OFX_PROP_SLOT(propGetDouble, 80, double*);
ZQF_OFX_PROP_SLOT(propGetInt, 88, int*);
// Same type as propGetPointer, as with the other three get pairs. If two such slots changed places
// only the offset check would notice.
ZQF_OFX_PROP_SLOT(propGetPointerN, 96, void**);
ZQF_OFX_PROP_SLOT(propGetStringN, 104, char**);
ZQF_OFX_PROP_SLOT(propGetDoubleN, 112, double*);
ZQF_OFX_PROP_SLOT(propGetIntN, 120, int*);
ZQF_OFX_SLOT(OfxPropertySuiteV1, propReset, 128, OfxStatus (*)(OfxPropertySetHandle, const char*));
ZQF_OFX_SLOT(OfxPropertySuiteV1, propGetDimension, 136,
             OfxStatus (*)(OfxPropertySetHandle, const char*, int*));
// Eighteen slots of 8 bytes: the last starts at 136 and ends at 144.
ZQF_OFX_RECORD(OfxPropertySuiteV1, 144, 8);

// The image effect suite.
ZQF_OFX_SLOT(OfxImageEffectSuiteV1, getPropertySet, 0,
             OfxStatus (*)(OfxImageEffectHandle, OfxPropertySetHandle*));
ZQF_OFX_SLOT(OfxImageEffectSuiteV1, getParamSet, 8,
             OfxStatus (*)(OfxImageEffectHandle, OfxParamSetHandle*));
ZQF_OFX_SLOT(OfxImageEffectSuiteV1, clipDefine, 16,
             OfxStatus (*)(OfxImageEffectHandle, const char*, OfxPropertySetHandle*));
// One call can give both the clip and its property set; maskConnected in ofx/Render.cpp relies on
// this to read the connected property without a second call.
ZQF_OFX_SLOT(OfxImageEffectSuiteV1, clipGetHandle, 24,
             OfxStatus (*)(OfxImageEffectHandle, const char*, OfxImageClipHandle*,
                           OfxPropertySetHandle*));
ZQF_OFX_SLOT(OfxImageEffectSuiteV1, clipGetPropertySet, 32,
             OfxStatus (*)(OfxImageClipHandle, OfxPropertySetHandle*));
ZQF_OFX_SLOT(OfxImageEffectSuiteV1, clipGetImage, 40,
             OfxStatus (*)(OfxImageClipHandle, OfxTime, const OfxRectD*, OfxPropertySetHandle*));
// Takes the image's property set that clipGetImage returned, not the clip handle.
ZQF_OFX_SLOT(OfxImageEffectSuiteV1, clipReleaseImage, 48, OfxStatus (*)(OfxPropertySetHandle));
ZQF_OFX_SLOT(OfxImageEffectSuiteV1, clipGetRegionOfDefinition, 56,
             OfxStatus (*)(OfxImageClipHandle, OfxTime, OfxRectD*));
// The int is a flag, nonzero meaning that the render should stop, not a status. OfxStatus is int
// as well, so the type check cannot tell them apart, and comparing the result with kOfxStatOK
// would read it backwards.
ZQF_OFX_SLOT(OfxImageEffectSuiteV1, abort, 64, int (*)(OfxImageEffectHandle));
ZQF_OFX_SLOT(OfxImageEffectSuiteV1, imageMemoryAlloc, 72,
             OfxStatus (*)(OfxImageEffectHandle, size_t, OfxImageMemoryHandle*));
ZQF_OFX_SLOT(OfxImageEffectSuiteV1, imageMemoryFree, 80, OfxStatus (*)(OfxImageMemoryHandle));
ZQF_OFX_SLOT(OfxImageEffectSuiteV1, imageMemoryLock, 88,
             OfxStatus (*)(OfxImageMemoryHandle, void**));
ZQF_OFX_SLOT(OfxImageEffectSuiteV1, imageMemoryUnlock, 96, OfxStatus (*)(OfxImageMemoryHandle));
ZQF_OFX_RECORD(OfxImageEffectSuiteV1, 104, 8);

// The parameter suite; the value calls are variadic.
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramDefine, 0,
             OfxStatus (*)(OfxParamSetHandle, const char*, const char*, OfxPropertySetHandle*));
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramGetHandle, 8,
             OfxStatus (*)(OfxParamSetHandle, const char*, OfxParamHandle*, OfxPropertySetHandle*));
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramSetGetPropertySet, 16,
             OfxStatus (*)(OfxParamSetHandle, OfxPropertySetHandle*));
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramGetPropertySet, 24,
             OfxStatus (*)(OfxParamHandle, OfxPropertySetHandle*));
// The ellipsis has to be in the type, because a variadic function is called under different
// register rules on both platforms. It also means that the compiler does not check the pointers
// passed after the named arguments; they must fit the parameter's kind.
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramGetValue, 32, OfxStatus (*)(OfxParamHandle, ...));
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramGetValueAtTime, 40,
             OfxStatus (*)(OfxParamHandle, OfxTime, ...));
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramGetDerivative, 48,
             OfxStatus (*)(OfxParamHandle, OfxTime, ...));
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramGetIntegral, 56,
             OfxStatus (*)(OfxParamHandle, OfxTime, OfxTime, ...));
// Values are passed here directly, not by pointer, so the usual promotions apply and a float
// arrives as a double.
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramSetValue, 64, OfxStatus (*)(OfxParamHandle, ...));
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramSetValueAtTime, 72,
             OfxStatus (*)(OfxParamHandle, OfxTime, ...));
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramGetNumKeys, 80,
             OfxStatus (*)(OfxParamHandle, unsigned int*));
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramGetKeyTime, 88,
             OfxStatus (*)(OfxParamHandle, unsigned int, OfxTime*));
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramGetKeyIndex, 96,
             OfxStatus (*)(OfxParamHandle, OfxTime, int, int*));
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramDeleteKey, 104, OfxStatus (*)(OfxParamHandle, OfxTime));
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramDeleteAllKeys, 112, OfxStatus (*)(OfxParamHandle));
// The first handle is the destination and the second the source. Their types are equal, so a
// swapped call would still compile.
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramCopy, 120,
             OfxStatus (*)(OfxParamHandle, OfxParamHandle, OfxTime, const OfxRangeD*));
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramEditBegin, 128,
             OfxStatus (*)(OfxParamSetHandle, const char*));
ZQF_OFX_SLOT(OfxParameterSuiteV1, paramEditEnd, 136, OfxStatus (*)(OfxParamSetHandle));
// The same 144 bytes as the property suite, so the size alone would not tell the two records
// apart.
ZQF_OFX_RECORD(OfxParameterSuiteV1, 144, 8);

// The memory suite.
ZQF_OFX_SLOT(OfxMemorySuiteV1, memoryAlloc, 0, OfxStatus (*)(void*, size_t, void**));
ZQF_OFX_SLOT(OfxMemorySuiteV1, memoryFree, 8, OfxStatus (*)(void*));
ZQF_OFX_RECORD(OfxMemorySuiteV1, 16, 8);

// The multi-thread suite. A top-level const on a parameter is no part of the function's type.
ZQF_OFX_SLOT(OfxMultiThreadSuiteV1, multiThread, 0,
             OfxStatus (*)(OfxThreadFunctionV1*, unsigned int, void*));
ZQF_OFX_SLOT(OfxMultiThreadSuiteV1, multiThreadNumCPUs, 8, OfxStatus (*)(unsigned int*));
ZQF_OFX_SLOT(OfxMultiThreadSuiteV1, multiThreadIndex, 16, OfxStatus (*)(unsigned int*));
ZQF_OFX_SLOT(OfxMultiThreadSuiteV1, multiThreadIsSpawnedThread, 24, int (*)());
// Creation writes the handle through a pointer; the other mutex slots take the handle itself.
ZQF_OFX_SLOT(OfxMultiThreadSuiteV1, mutexCreate, 32, OfxStatus (*)(OfxMutexHandle*, int));
ZQF_OFX_SLOT(OfxMultiThreadSuiteV1, mutexDestroy, 40, OfxStatus (*)(OfxMutexHandle));
ZQF_OFX_SLOT(OfxMultiThreadSuiteV1, mutexLock, 48, OfxStatus (*)(OfxMutexHandle));
// The capital L belongs to the member's name, and the check compiles only with that spelling.
ZQF_OFX_SLOT(OfxMultiThreadSuiteV1, mutexUnLock, 56, OfxStatus (*)(OfxMutexHandle));
ZQF_OFX_SLOT(OfxMultiThreadSuiteV1, mutexTryLock, 64, OfxStatus (*)(OfxMutexHandle));
ZQF_OFX_RECORD(OfxMultiThreadSuiteV1, 72, 8);

// The message suites: version 2 begins with version 1's slot.
#define ZQF_OFX_MESSAGE_CALL OfxStatus (*)(void*, const char*, const char*, const char*, ...)
// The call type is expanded before it is compared, but a failure message shows the macro's name
// instead of the full signature.
ZQF_OFX_SLOT(OfxMessageSuiteV1, message, 0, ZQF_OFX_MESSAGE_CALL);
ZQF_OFX_RECORD(OfxMessageSuiteV1, 8, 8);
ZQF_OFX_SLOT(OfxMessageSuiteV2, message, 0, ZQF_OFX_MESSAGE_CALL);
ZQF_OFX_SLOT(OfxMessageSuiteV2, setPersistentMessage, 8, ZQF_OFX_MESSAGE_CALL);
ZQF_OFX_SLOT(OfxMessageSuiteV2, clearPersistentMessage, 16, OfxStatus (*)(void*));
ZQF_OFX_RECORD(OfxMessageSuiteV2, 24, 8);

// The progress suites.
ZQF_OFX_SLOT(OfxProgressSuiteV1, progressStart, 0, OfxStatus (*)(void*, const char*));
ZQF_OFX_SLOT(OfxProgressSuiteV1, progressUpdate, 8, OfxStatus (*)(void*, double));
ZQF_OFX_SLOT(OfxProgressSuiteV1, progressEnd, 16, OfxStatus (*)(void*));
ZQF_OFX_RECORD(OfxProgressSuiteV1, 24, 8);
// Version 2 has the same size and offsets as version 1 but one more string argument here. The
// layout cannot reveal which version is held, so the version asked of fetchSuite must match the
// record its result is cast to.
ZQF_OFX_SLOT(OfxProgressSuiteV2, progressStart, 0, OfxStatus (*)(void*, const char*, const char*));
ZQF_OFX_SLOT(OfxProgressSuiteV2, progressUpdate, 8, OfxStatus (*)(void*, double));
ZQF_OFX_SLOT(OfxProgressSuiteV2, progressEnd, 16, OfxStatus (*)(void*));
ZQF_OFX_RECORD(OfxProgressSuiteV2, 24, 8);

// The time-line suite.
ZQF_OFX_SLOT(OfxTimeLineSuiteV1, getTime, 0, OfxStatus (*)(void*, double*));
ZQF_OFX_SLOT(OfxTimeLineSuiteV1, gotoTime, 8, OfxStatus (*)(void*, double));
ZQF_OFX_SLOT(OfxTimeLineSuiteV1, getTimeBounds, 16, OfxStatus (*)(void*, double*, double*));
ZQF_OFX_RECORD(OfxTimeLineSuiteV1, 24, 8);

// Numbers whose value matters on both sides of the API.
static_assert(kOfxStatOK == 0 && kOfxStatFailed == 1 && kOfxStatErrFatal == 2 &&
                  kOfxStatErrUnknown == 3 && kOfxStatErrMissingHostFeature == 4 &&
                  kOfxStatErrUnsupported == 5 && kOfxStatErrExists == 6 && kOfxStatErrFormat == 7 &&
                  kOfxStatErrMemory == 8 && kOfxStatErrBadHandle == 9 &&
                  kOfxStatErrBadIndex == 10 && kOfxStatErrValue == 11 && kOfxStatReplyYes == 12 &&
                  kOfxStatReplyNo == 13 && kOfxStatReplyDefault == 14,
              "the core status codes");
// These start at 1000, clear of the core codes, so both kinds can be returned through the same
// OfxStatus.
static_assert(kOfxStatErrImageFormat == 1000 && kOfxStatGPUOutOfMemory == 1001 &&
                  kOfxStatGPURenderFailed == 1002,
              "the image effect status codes");
static_assert(kOfxImageEffectPluginApiVersion == 1, "the image effect plug-in API version");
// The minimum is written as a subtraction because 2147483648 does not fit an int, so negating that
// literal would not give a plain int constant.
static_assert(kOfxFlagInfiniteMin == -2147483647 - 1 && kOfxFlagInfiniteMax == 2147483647,
              "the unbounded sides");

// Strings whose value is not their name without the leading k, and a few that are read most.
namespace {
// Comparing literals with == would compare addresses, and strcmp is not a constant expression, so
// the text is walked by recursion; a single return keeps it valid as C++11 constexpr.
constexpr bool sameText(const char* a, const char* b) {
    // Equality is tested first, so one test for the terminator serves both strings. For "Out" and
    // "Output" the fourth step compares the terminator with 'p' and stops with false, reading past
    // neither end.
    return *a == *b && (*a == '\0' || sameText(a + 1, b + 1));
}
}  // namespace
// The message shows the macro's name because # keeps it from being expanded, while sameText
// receives its value. The text must be a literal, as it is also joined into the message.
#define ZQF_OFX_STRING(macro, text) static_assert(sameText(macro, text), #macro " is " text)
// The value ends in API where the macro's name ends in Api; hosts compare the content, so the case
// counts.
ZQF_OFX_STRING(kOfxImageEffectPluginApi, "OfxImageEffectPluginAPI");
ZQF_OFX_STRING(kOfxOpenGLRenderSuite, "OfxImageEffectOpenGLRenderSuite");
// Here the value keeps the leading k, as it does for the three native origin strings and
// kOfxParamPropUseHostOverlayHandle below.
ZQF_OFX_STRING(kOfxActionOpenGLContextDetached, "kOfxActionOpenGLContextDetached");
ZQF_OFX_STRING(kOfxImageEffectPropSupportsMultipleClipDepths,
               "OfxImageEffectPropMultipleClipDepths");
ZQF_OFX_STRING(kOfxHostNativeOriginBottomLeft, "kOfxImageEffectHostPropNativeOriginBottomLeft");
ZQF_OFX_STRING(kOfxHostNativeOriginTopLeft, "kOfxImageEffectHostPropNativeOriginTopLeft");
ZQF_OFX_STRING(kOfxHostNativeOriginCenter, "kOfxImageEffectHostPropNativeOriginCenter");
// ofx/Render.cpp compares the source's premultiplication with this constant to tell the
// compositing whether the source is premultiplied.
ZQF_OFX_STRING(kOfxImagePreMultiplied, "OfxImageAlphaPremultiplied");
ZQF_OFX_STRING(kOfxImageUnPreMultiplied, "OfxImageAlphaUnPremultiplied");
// The value has no "Project" in it and differs from the next row's only by the word "Effect", yet
// the two name different properties.
ZQF_OFX_STRING(kOfxImageEffectPropProjectPixelAspectRatio, "OfxImageEffectPropPixelAspectRatio");
ZQF_OFX_STRING(kOfxImagePropPixelAspectRatio, "OfxImagePropPixelAspectRatio");
ZQF_OFX_STRING(kOfxImageFieldNone, "OfxFieldNone");
ZQF_OFX_STRING(kOfxImageFieldLower, "OfxFieldLower");
ZQF_OFX_STRING(kOfxImageFieldUpper, "OfxFieldUpper");
ZQF_OFX_STRING(kOfxImageFieldBoth, "OfxFieldBoth");
ZQF_OFX_STRING(kOfxImageFieldSingle, "OfxFieldSingle");
ZQF_OFX_STRING(kOfxImageFieldDoubled, "OfxFieldDoubled");
ZQF_OFX_STRING(kOfxParamPropUseHostOverlayHandle, "kOfxParamPropUseHostOverlayHandle");
ZQF_OFX_STRING(kOfxParamPropCustomInterpCallbackV1, "OfxParamPropCustomCallbackV1");
// The spelling is part of the API, here and in the next row: with the usual spelling the string
// would name a different property.
ZQF_OFX_STRING(kOfxParamPropPersistant, "OfxParamPropPersistant");
ZQF_OFX_STRING(kOfxParamPropInteractPreferedSize, "OfxParamPropInteractPreferedSize");
ZQF_OFX_STRING(kOfxImageEffectSimpleSourceClipName, "Source");
ZQF_OFX_STRING(kOfxImageEffectOutputClipName, "Output");
// Suite names carry no version; that goes to fetchSuite as a separate integer, so both message
// suites are fetched under one name, and both progress suites under another.
ZQF_OFX_STRING(kOfxPropertySuite, "OfxPropertySuite");
ZQF_OFX_STRING(kOfxImageEffectSuite, "OfxImageEffectSuite");
ZQF_OFX_STRING(kOfxParameterSuite, "OfxParameterSuite");
ZQF_OFX_STRING(kOfxMemorySuite, "OfxMemorySuite");
ZQF_OFX_STRING(kOfxMultiThreadSuite, "OfxMultiThreadSuite");
ZQF_OFX_STRING(kOfxMessageSuite, "OfxMessageSuite");
ZQF_OFX_STRING(kOfxProgressSuite, "OfxProgressSuite");
ZQF_OFX_STRING(kOfxTimeLineSuite, "OfxTimeLineSuite");
