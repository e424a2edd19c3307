// A broken promise of the module ends the run at once, so libFuzzer keeps the input that did it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace zqf {
namespace fuzz {

inline void fuzzCheck(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

}  // namespace fuzz
}  // namespace zqf
