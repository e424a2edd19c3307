/* The host's suite access: the basic suite that hands out named, versioned suites, and the two
 * suites the plug-ins acquire through it. */
#ifndef ZQF_SDK_AE_EFFECT_SUITES_H
#define ZQF_SDK_AE_EFFECT_SUITES_H

#include "AE_Effect.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef A_long SPErr;
typedef unsigned char SPBoolean;

enum { kSPNoError = 0 };

typedef struct SPBasicSuite {
    /* A suite is asked for by name and version and arrives as const void*, so it has to be cast to
       the struct of exactly that version; another layout would call the wrong slots. Each
       successful acquire is paired with a ReleaseSuite of the same name and version, and the suite
       is not used afterwards. */
    SPErr (*AcquireSuite)(const char* name, A_long version, const void** suite);
    SPErr (*ReleaseSuite)(const char* name, A_long version);
    SPBoolean (*IsEqual)(const char* token1, const char* token2);
    SPErr (*AllocateBlock)(size_t size, void** block);
    SPErr (*FreeBlock)(void* block);
    SPErr (*ReallocateBlock)(void* block, size_t newSize, void** newblock);
    SPErr (*Undefined)(void);
} SPBasicSuite;

#define kPFANSISuite "PF ANSI Suite"
#define kPFANSISuiteVersion1 1

typedef struct PF_ANSICallbacksSuite1 {
    /* The same nineteen functions in the same order as PF_ANSICallbacks, without its trailing
       ansi_procs. strcpy is again the seventeenth, 128 bytes in on a 64-bit build. */
    double (*atan)(double);
    double (*atan2)(double y, double x);
    double (*ceil)(double);
    double (*cos)(double);
    double (*exp)(double);
    double (*fabs)(double);
    double (*floor)(double);
    double (*fmod)(double x, double y);
    double (*hypot)(double x, double y);
    double (*log)(double);
    double (*log10)(double);
    double (*pow)(double x, double y);
    double (*sin)(double);
    double (*sqrt)(double);
    double (*tan)(double);
    int (*sprintf)(A_char* buffer, const A_char* format, ...);
    A_char* (*strcpy)(A_char* dest, const A_char* src);
    double (*asin)(double);
    double (*acos)(double);
} PF_ANSICallbacksSuite1;

#define kPFHandleSuite "PF Handle Suite"
/* Version 2 of the handle suite, under the name the vendor's SDK gives it. */
#define kPFHandleSuiteVersion1 2

typedef struct PF_HandleSuite1 {
    PF_Handle (*host_new_handle)(A_HandleSize size);
    void* (*host_lock_handle)(PF_Handle pf_handle);
    void (*host_unlock_handle)(PF_Handle pf_handle);
    void (*host_dispose_handle)(PF_Handle pf_handle);
    A_HandleSize (*host_get_handle_size)(PF_Handle pf_handle);
    /* Takes the handle's address so that resizing can replace the handle; copies of the old one
       should not be relied on afterwards. */
    PF_Err (*host_resize_handle)(A_HandleSize new_sizeL, PF_Handle* handlePH);
} PF_HandleSuite1;

#ifdef __cplusplus
}
#endif

#endif
