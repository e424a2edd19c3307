// Whether the wider vector paths were built in (ZQF_AVX2_PATH: AVX2 with FMA; ZQF_AVX512_PATH:
// AVX-512F, DQ and VL) and this processor can run them. The answer is asked once per kernel call;
// the library caches the processor's features, and counts AVX-512 only where the system saves its
// registers.
#pragma once

namespace zqf {

inline bool avx2Available() {
#ifdef ZQF_AVX2_PATH
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    return false;
#endif
}

inline bool avx512Available() {
#ifdef ZQF_AVX512_PATH
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512vl") && avx2Available();
#else
    return false;
#endif
}

}  // namespace zqf
