/* Our declarations of deprecated OpenFX names, kept so that old code still finds them. */
#ifndef ZQF_OFXSDK_OFX_OLD_H
#define ZQF_OFXSDK_OFX_OLD_H

#ifdef __cplusplus
extern "C" {
#endif

/* The three structs keep the order y, u, v, a and differ in component type, so a pixel takes 4, 8
   or 16 bytes. Reordering members would swap channels in buffers read through them, with no
   compile error. */
typedef struct OfxYUVAColourB {
    unsigned char y, u, v, a;
} OfxYUVAColourB;

typedef struct OfxYUVAColourS {
    unsigned short y, u, v, a;
} OfxYUVAColourS;

typedef struct OfxYUVAColourF {
    float y, u, v, a;
} OfxYUVAColourF;

/* Deprecated strings. */
#define kOfxImageComponentYUVA "OfxImageComponentYUVA"
#define kOfxImageEffectPropInAnalysis "OfxImageEffectPropInAnalysis"
/* Normalised kinds count in fractions of the project size: 0.5 across a 1920-wide project means
   960. */
#define kOfxParamDoubleTypeNormalisedX "OfxParamDoubleTypeNormalisedX"
#define kOfxParamDoubleTypeNormalisedY "OfxParamDoubleTypeNormalisedY"
#define kOfxParamDoubleTypeNormalisedXAbsolute "OfxParamDoubleTypeNormalisedXAbsolute"
#define kOfxParamDoubleTypeNormalisedYAbsolute "OfxParamDoubleTypeNormalisedYAbsolute"
#define kOfxParamDoubleTypeNormalisedXY "OfxParamDoubleTypeNormalisedXY"
#define kOfxParamDoubleTypeNormalisedXYAbsolute "OfxParamDoubleTypeNormalisedXYAbsolute"

#ifdef __cplusplus
}
#endif

#endif
