/* Our declarations of the OpenFX names of parametric parameters (curves): their type and whether a
 * host animates them. The official header includes ofxParam.h, as this one does, and declares the
 * parametric suite, which we do not; ofxParam.h does not include it. */
#ifndef ZQF_OFXSDK_OFX_PARAMETRIC_PARAM_H
#define ZQF_OFXSDK_OFX_PARAMETRIC_PARAM_H

#include "ofxParam.h"

#define kOfxParamTypeParametric "OfxParamTypeParametric"
#define kOfxParamHostPropSupportsParametricAnimation "OfxParamHostPropSupportsParametricAnimation"

#endif
