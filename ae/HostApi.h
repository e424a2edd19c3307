// The one place the framework and the effects reach the host's effect API. A build against the
// vendor's own SDK (ZQF_VENDOR_SDK) changes this include and nothing else.
#pragma once

#ifdef ZQF_VENDOR_SDK
#include "AE_Effect.h"
#include "AE_EffectCB.h"
#include "AE_EffectCBSuites.h"
#include "AE_EffectSuites.h"
#include "SPBasic.h"
#ifndef PF_EXPORT
#define PF_EXPORT __declspec(dllexport)
#endif
#else
#include "AE_Effect.h"
#include "AE_EffectSuites.h"
#endif
