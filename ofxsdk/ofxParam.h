/* Our declarations of the OpenFX parameter suite: parameters defined in the describe actions,
 * read and written on instances, and their types and properties. The value calls are variadic:
 * getters take one pointer per component, setters the components by value (int for integer,
 * boolean and choice, double for double kinds, const char* for strings). Like the official header
 * it brings the property suite along; the parametric names are in ofxParametricParam.h. */
#ifndef ZQF_OFXSDK_OFX_PARAM_H
#define ZQF_OFXSDK_OFX_PARAM_H

#include "ofxCore.h"
#include "ofxProperty.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Values of kOfxPropType for parameters. */
#define kOfxTypeParameter "OfxTypeParameter"
#define kOfxTypeParameterInstance "OfxTypeParameterInstance"

/* Both struct tags stay incomplete here, so a handle can be stored and passed back but not looked
   into. Being distinct pointer types, a parameter handle given where a set handle belongs is
   caught by the compiler. */
typedef struct OfxParamStruct* OfxParamHandle;
typedef struct OfxParamSetStruct* OfxParamSetHandle;

/* The value of a kOfxParamTypeBytes parameter. */
typedef struct OfxBytes {
    const unsigned char* data;
    /* Needed because the data may contain zero bytes: for 41 00 42 the length is 3, while strlen
       would stop at 1. */
    size_t length;
} OfxBytes;

/* Interpolates a custom parameter between keys. */
typedef OfxStatus(OfxCustomParamInterpFuncV1)(OfxParamSetHandle instance,
                                              OfxPropertySetHandle inArgs,
                                              OfxPropertySetHandle outArgs);

/* The parameter suite's name; fetched with version 1. */
#define kOfxParameterSuite "OfxParameterSuite"

/* Parameter types, given to paramDefine. */
#define kOfxParamTypeInteger "OfxParamTypeInteger"
#define kOfxParamTypeDouble "OfxParamTypeDouble"
#define kOfxParamTypeBoolean "OfxParamTypeBoolean"
/* The value is a zero-based int index into the strings of kOfxParamPropChoiceOption, not the text
   itself. */
#define kOfxParamTypeChoice "OfxParamTypeChoice"
/* Its value travels as a string, unlike the int of a plain choice. Check
   kOfxParamHostPropSupportsStrChoice before defining one, since a host may not offer this type. */
#define kOfxParamTypeStrChoice "OfxParamTypeStrChoice"
/* Colours are passed as doubles, four here and three for RGB. Handing a getter float pointers lets
   it write 8 bytes into each 4-byte variable. */
#define kOfxParamTypeRGBA "OfxParamTypeRGBA"
#define kOfxParamTypeRGB "OfxParamTypeRGB"
#define kOfxParamTypeDouble2D "OfxParamTypeDouble2D"
#define kOfxParamTypeInteger2D "OfxParamTypeInteger2D"
#define kOfxParamTypeDouble3D "OfxParamTypeDouble3D"
#define kOfxParamTypeInteger3D "OfxParamTypeInteger3D"
#define kOfxParamTypeString "OfxParamTypeString"
#define kOfxParamTypeCustom "OfxParamTypeCustom"
#define kOfxParamTypeBytes "OfxParamTypeBytes"
/* Groups, pages and push buttons carry no value, so the value calls further down do not apply to
   them. */
#define kOfxParamTypeGroup "OfxParamTypeGroup"
#define kOfxParamTypePage "OfxParamTypePage"
#define kOfxParamTypePushButton "OfxParamTypePushButton"

/* Properties of the host descriptor about parameters. */
#define kOfxParamHostPropSupportsCustomInteract "OfxParamHostPropSupportsCustomInteract"
#define kOfxParamHostPropSupportsStringAnimation "OfxParamHostPropSupportsStringAnimation"
#define kOfxParamHostPropSupportsChoiceAnimation "OfxParamHostPropSupportsChoiceAnimation"
#define kOfxParamHostPropSupportsBooleanAnimation "OfxParamHostPropSupportsBooleanAnimation"
#define kOfxParamHostPropSupportsCustomAnimation "OfxParamHostPropSupportsCustomAnimation"
#define kOfxParamHostPropSupportsStrChoice "OfxParamHostPropSupportsStrChoice"
#define kOfxParamHostPropSupportsStrChoiceAnimation "OfxParamHostPropSupportsStrChoiceAnimation"
/* A value of -1 means no limit, so test for it before comparing a parameter count against it. */
#define kOfxParamHostPropMaxParameters "OfxParamHostPropMaxParameters"
#define kOfxParamHostPropMaxPages "OfxParamHostPropMaxPages"
/* Two ints, rows first and then columns. */
#define kOfxParamHostPropPageRowColumnCount "OfxParamHostPropPageRowColumnCount"

/* Properties of the parameter set. */
#define kOfxPropParamSetNeedsSyncing "OfxPropParamSetNeedsSyncing"
#define kOfxPluginPropParamPageOrder "OfxPluginPropParamPageOrder"

/* Properties of parameters. Persistant and Prefered are spelt so. */
#define kOfxParamPropType "OfxParamPropType"
#define kOfxParamPropSecret "OfxParamPropSecret"
#define kOfxParamPropHint "OfxParamPropHint"
#define kOfxParamPropScriptName "OfxParamPropScriptName"
/* Holds the name that the enclosing group was given in paramDefine, not its label or a handle. */
#define kOfxParamPropParent "OfxParamPropParent"
#define kOfxParamPropEnabled "OfxParamPropEnabled"
#define kOfxParamPropDataPtr "OfxParamPropDataPtr"
#define kOfxParamPropInteractV1 "OfxParamPropInteractV1"
#define kOfxParamPropInteractSize "OfxParamPropInteractSize"
#define kOfxParamPropInteractSizeAspect "OfxParamPropInteractSizeAspect"
#define kOfxParamPropInteractMinimumSize "OfxParamPropInteractMinimumSize"
#define kOfxParamPropInteractPreferedSize "OfxParamPropInteractPreferedSize"
#define kOfxParamPropHasHostOverlayHandle "OfxParamPropHasHostOverlayHandle"
/* This value starts with k, unlike its neighbours. Use the macro: the string typed by hand without
   the k names a different property. */
#define kOfxParamPropUseHostOverlayHandle "kOfxParamPropUseHostOverlayHandle"
#define kOfxParamPropDefault "OfxParamPropDefault"
#define kOfxParamPropAnimates "OfxParamPropAnimates"
#define kOfxParamPropIsAnimating "OfxParamPropIsAnimating"
#define kOfxParamPropIsAutoKeying "OfxParamPropIsAutoKeying"
#define kOfxParamPropPersistant "OfxParamPropPersistant"
#define kOfxParamPropEvaluateOnChange "OfxParamPropEvaluateOnChange"
#define kOfxParamPropPluginMayWrite "OfxParamPropPluginMayWrite"
#define kOfxParamPropCacheInvalidation "OfxParamPropCacheInvalidation"
#define kOfxParamPropCanUndo "OfxParamPropCanUndo"
#define kOfxParamPropMin "OfxParamPropMin"
#define kOfxParamPropMax "OfxParamPropMax"
/* The display pair sets the range of the slider, while Min and Max bound the value itself: with
   Max 10 and DisplayMax 1 the slider ends at 1, yet 5 is still a legal value. */
#define kOfxParamPropDisplayMin "OfxParamPropDisplayMin"
#define kOfxParamPropDisplayMax "OfxParamPropDisplayMax"
#define kOfxParamPropIncrement "OfxParamPropIncrement"
#define kOfxParamPropDigits "OfxParamPropDigits"
#define kOfxParamPropDoubleType "OfxParamPropDoubleType"
#define kOfxParamPropShowTimeMarker "OfxParamPropShowTimeMarker"
#define kOfxParamPropDefaultCoordinateSystem "OfxParamPropDefaultCoordinateSystem"
/* Neither the name nor the value has the Prop that the surrounding properties carry. */
#define kOfxParamInterpType "OfxParamInterpType"
#define kOfxParamPropDimensionLabel "OfxParamPropDimensionLabel"
#define kOfxParamPropChoiceOption "OfxParamPropChoiceOption"
/* Sort keys, one per option, that change the display order and leave the stored index alone.
   Options A, B, C with keys 1, 3, 2 are shown as A, C, B, and picking C still gives 2. This lets a
   new option be appended yet shown in the middle without breaking saved projects. */
#define kOfxParamPropChoiceOrder "OfxParamPropChoiceOrder"
/* One string per option, matched by position with kOfxParamPropChoiceOption; a string choice
   stores this string, so labels can change while saved values still match. */
#define kOfxParamPropChoiceEnum "OfxParamPropChoiceEnum"
#define kOfxParamPropStringMode "OfxParamPropStringMode"
#define kOfxParamPropStringFilePathExists "OfxParamPropStringFilePathExists"
#define kOfxParamPropGroupOpen "OfxParamPropGroupOpen"
#define kOfxParamPropPageChild "OfxParamPropPageChild"
/* The value lacks the Interp of the macro's name, so it cannot be derived from that name. */
#define kOfxParamPropCustomInterpCallbackV1 "OfxParamPropCustomCallbackV1"
#define kOfxParamPropCustomValue "OfxParamPropCustomValue"
#define kOfxParamPropInterpolationTime "OfxParamPropInterpolationTime"
/* Runs from 0 at the first key to 1 at the second; kOfxParamPropInterpolationTime gives the times
   of those two keys. With keys at 10 and 20, linear progress at time 15 is 0.5. */
#define kOfxParamPropInterpolationAmount "OfxParamPropInterpolationAmount"

/* Kinds of double parameters (kOfxParamPropDoubleType). */
#define kOfxParamDoubleTypePlain "OfxParamDoubleTypePlain"
#define kOfxParamDoubleTypeScale "OfxParamDoubleTypeScale"
/* Values are in degrees, so convert before calling the C trigonometric functions, which take
   radians. */
#define kOfxParamDoubleTypeAngle "OfxParamDoubleTypeAngle"
#define kOfxParamDoubleTypeTime "OfxParamDoubleTypeTime"
#define kOfxParamDoubleTypeAbsoluteTime "OfxParamDoubleTypeAbsoluteTime"
#define kOfxParamDoubleTypeX "OfxParamDoubleTypeX"
#define kOfxParamDoubleTypeY "OfxParamDoubleTypeY"
/* The Absolute kinds are positions measured from the origin, while the plain X, Y and XY kinds are
   sizes or distances. */
#define kOfxParamDoubleTypeXAbsolute "OfxParamDoubleTypeXAbsolute"
#define kOfxParamDoubleTypeYAbsolute "OfxParamDoubleTypeYAbsolute"
#define kOfxParamDoubleTypeXY "OfxParamDoubleTypeXY"
#define kOfxParamDoubleTypeXYAbsolute "OfxParamDoubleTypeXYAbsolute"

/* Cache invalidation on a change (kOfxParamPropCacheInvalidation). */
#define kOfxParamInvalidateValueChange "OfxParamInvalidateValueChange"
/* Use this when later frames depend on earlier ones: a change at frame 10 also makes cached frames
   after 10 stale, which plain ValueChange does not cover. */
#define kOfxParamInvalidateValueChangeToEnd "OfxParamInvalidateValueChangeToEnd"
#define kOfxParamInvalidateAll "OfxParamInvalidateAll"

/* Coordinates of spatial defaults (kOfxParamPropDefaultCoordinateSystem). */
#define kOfxParamCoordinatesCanonical "OfxParamCoordinatesCanonical"
/* Affects how the default is read, not what the getters return: a default of 0.5 on a 1920-wide
   project comes back as 960. */
#define kOfxParamCoordinatesNormalised "OfxParamCoordinatesNormalised"

/* String parameter modes (kOfxParamPropStringMode). */
#define kOfxParamStringIsSingleLine "OfxParamStringIsSingleLine"
#define kOfxParamStringIsMultiLine "OfxParamStringIsMultiLine"
#define kOfxParamStringIsFilePath "OfxParamStringIsFilePath"
#define kOfxParamStringIsDirectoryPath "OfxParamStringIsDirectoryPath"
#define kOfxParamStringIsLabel "OfxParamStringIsLabel"
#define kOfxParamStringIsRichTextFormat "OfxParamStringIsRichTextFormat"

/* Interpolation (kOfxParamInterpType). */
#define kOfxParamInterpTypeConstantStep "OfxParamInterpTypeConstantStep"
#define kOfxParamInterpTypeLinear "OfxParamInterpTypeLinear"
#define kOfxParamInterpTypeSmooth "OfxParamInterpTypeSmooth"

/* Fillers of page layouts (kOfxParamPropPageChild). */
#define kOfxParamPageSkipRow "OfxParamPageSkipRow"
#define kOfxParamPageSkipColumn "OfxParamPageSkipColumn"

/* Version 1. paramDefine only in the describe actions; paramGetValue gives the current value,
 * paramGetValueAtTime the one to render with. */
typedef struct OfxParameterSuiteV1 {
    /* Callers reach each function by its position in this table, so the order and signatures must
       stay as they are. Defining yields a property set rather than a value handle; defaults and
       limits are set through it. */
    OfxStatus (*paramDefine)(OfxParamSetHandle paramSet, const char* paramType, const char* name,
                             OfxPropertySetHandle* propertySet);
    OfxStatus (*paramGetHandle)(OfxParamSetHandle paramSet, const char* name,
                                OfxParamHandle* param, OfxPropertySetHandle* propertySet);
    OfxStatus (*paramSetGetPropertySet)(OfxParamSetHandle paramSet,
                                        OfxPropertySetHandle* propHandle);
    OfxStatus (*paramGetPropertySet)(OfxParamHandle param, OfxPropertySetHandle* propHandle);
    /* The compiler cannot check the arguments after the handle, so their number and types must
       match the type given to paramDefine: a Double2D needs two double pointers. */
    OfxStatus (*paramGetValue)(OfxParamHandle paramHandle, ...);
    OfxStatus (*paramGetValueAtTime)(OfxParamHandle paramHandle, OfxTime time, ...);
    OfxStatus (*paramGetDerivative)(OfxParamHandle paramHandle, OfxTime time, ...);
    /* For a constant 2.0, the integral from time 10 to 15 is 10.0. */
    OfxStatus (*paramGetIntegral)(OfxParamHandle paramHandle, OfxTime time1, OfxTime time2, ...);
    /* Arguments here get no conversion to the parameter's type. Write 1.0, not 1, for a double: an
       int would be read as a double and give garbage. A float is fine, as it is promoted. */
    OfxStatus (*paramSetValue)(OfxParamHandle paramHandle, ...);
    OfxStatus (*paramSetValueAtTime)(OfxParamHandle paramHandle, OfxTime time, ...);
    OfxStatus (*paramGetNumKeys)(OfxParamHandle paramHandle, unsigned int* numberOfKeys);
    /* nthKey runs from 0 to the count of paramGetNumKeys minus 1, in time order. */
    OfxStatus (*paramGetKeyTime)(OfxParamHandle paramHandle, unsigned int nthKey, OfxTime* time);
    /* A negative direction looks for a key before the time, 0 for one exactly at it, a positive
       one for a key after it. With keys at 5, 10 and 20 and time 12, -1 gives index 1, 1 gives
       index 2, and 0 finds none, so check the status before using index. */
    OfxStatus (*paramGetKeyIndex)(OfxParamHandle paramHandle, OfxTime time, int direction,
                                  int* index);
    /* Removing a key shifts the indices of later ones, so fetch them again, or work from the last
       key backwards. */
    OfxStatus (*paramDeleteKey)(OfxParamHandle paramHandle, OfxTime time);
    OfxStatus (*paramDeleteAllKeys)(OfxParamHandle paramHandle);
    /* The destination comes first; both handles have the same type, so swapping them compiles and
       overwrites the source. dstOffset is added to key times: with 10, a key at 5 lands at 15. A
       NULL frameRange copies without limiting the keys. */
    OfxStatus (*paramCopy)(OfxParamHandle paramTo, OfxParamHandle paramFrom, OfxTime dstOffset,
                           const OfxRangeD* frameRange);
    /* Groups the changes up to paramEditEnd into one undo step labelled name; pair the two on
       early returns as well. */
    OfxStatus (*paramEditBegin)(OfxParamSetHandle paramSet, const char* name);
    OfxStatus (*paramEditEnd)(OfxParamSetHandle paramSet);
} OfxParameterSuiteV1;

#ifdef __cplusplus
}
#endif

#endif
