/* Our declarations of the OpenFX names of graphics-card rendering: the status codes of a failed
 * graphics-card render, the OpenGL attach and detach actions, the OpenGL render suite's name, and
 * the properties by which host and effect agree on OpenGL, CUDA, Metal or OpenCL and hand a
 * render its context. The official header includes ofxImageEffect.h, as this one does, and
 * ofxImageEffect.h does not include it: a source that uses these names includes this header. */
#ifndef ZQF_OFXSDK_OFX_GPU_RENDER_H
#define ZQF_OFXSDK_OFX_GPU_RENDER_H

#include "ofxImageEffect.h"

/* Status codes of graphics-card renders. The GL names are older names of the GPU codes. */
#define kOfxStatGLOutOfMemory 1001
#define kOfxStatGPUOutOfMemory 1001
#define kOfxStatGLRenderFailed 1002
#define kOfxStatGPURenderFailed 1002

/* Actions around an OpenGL context. The detached one's value starts with k. */
#define kOfxActionOpenGLContextAttached "OfxActionOpenGLContextAttached"
#define kOfxActionOpenGLContextDetached "kOfxActionOpenGLContextDetached"

/* The OpenGL render suite's name; the suite itself is not declared here. */
#define kOfxOpenGLRenderSuite "OfxImageEffectOpenGLRenderSuite"

/* What host and effect support, the processor ("true" by default) among the rest, and what a
 * render is given. */
#define kOfxImageEffectPropCPURenderSupported "OfxImageEffectPropCPURenderSupported"
#define kOfxImageEffectPropOpenGLRenderSupported "OfxImageEffectPropOpenGLRenderSupported"
#define kOfxImageEffectPropOpenGLEnabled "OfxImageEffectPropOpenGLEnabled"
#define kOfxImageEffectPropOpenGLTextureIndex "OfxImageEffectPropOpenGLTextureIndex"
#define kOfxImageEffectPropOpenGLTextureTarget "OfxImageEffectPropOpenGLTextureTarget"
#define kOfxOpenGLPropPixelDepth "OfxOpenGLPropPixelDepth"
#define kOfxImageEffectPropCudaRenderSupported "OfxImageEffectPropCudaRenderSupported"
#define kOfxImageEffectPropCudaStreamSupported "OfxImageEffectPropCudaStreamSupported"
#define kOfxImageEffectPropCudaEnabled "OfxImageEffectPropCudaEnabled"
#define kOfxImageEffectPropCudaStream "OfxImageEffectPropCudaStream"
#define kOfxImageEffectPropMetalRenderSupported "OfxImageEffectPropMetalRenderSupported"
#define kOfxImageEffectPropMetalEnabled "OfxImageEffectPropMetalEnabled"
#define kOfxImageEffectPropMetalCommandQueue "OfxImageEffectPropMetalCommandQueue"
#define kOfxImageEffectPropOpenCLRenderSupported "OfxImageEffectPropOpenCLRenderSupported"
#define kOfxImageEffectPropOpenCLSupported "OfxImageEffectPropOpenCLSupported"
#define kOfxImageEffectPropOpenCLEnabled "OfxImageEffectPropOpenCLEnabled"
#define kOfxImageEffectPropOpenCLCommandQueue "OfxImageEffectPropOpenCLCommandQueue"
#define kOfxImageEffectPropOpenCLImage "OfxImageEffectPropOpenCLImage"

#endif
