// Whether the wider vector paths were built in (ZQF_AVX2_PATH: AVX2 with FMA; ZQF_AVX512_PATH:
// AVX-512F, DQ and VL; ZQF_AVX512_VBMI_PATH: those with BW and VBMI) and this processor can run
// them. The answer is asked once per kernel call
// and found once per binary: __builtin_cpu_init writes the run time's record of the processor's
// features, and renders on several host threads at once must not write it together. The record
// counts AVX-512 only where the system saves its registers.
#pragma once

namespace zqf {

inline bool avx2Available() {
#ifdef ZQF_AVX2_PATH
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    return available;
#else
    return false;
#endif
}

inline bool avx512Available() {
#ifdef ZQF_AVX512_PATH
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
               __builtin_cpu_supports("avx512vl") && avx2Available();
    }();
    return available;
#else
    return false;
#endif
}

inline bool avx512VbmiAvailable() {
#ifdef ZQF_AVX512_VBMI_PATH
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi") &&
               avx512Available();
    }();
    return available;
#else
    return false;
#endif
}

}  // namespace zqf
