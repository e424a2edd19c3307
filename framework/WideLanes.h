// Whether the wider vector path (AVX2 with FMA) was built in (ZQF_AVX2_PATH) and this processor
// can run it. The answer is asked once per kernel call; the library caches the processor's
// features.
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

}  // namespace zqf
