// How the binary's entry points are exported: C names, visible from outside the binary while
// everything else stays hidden (-fvisibility=hidden and the version script on Linux; on Windows
// a DLL exports only what is marked).
#pragma once

#ifdef _WIN32
#define ZQF_OFX_EXPORT extern "C" __declspec(dllexport)
#else
#define ZQF_OFX_EXPORT extern "C" __attribute__((visibility("default")))
#endif
