// The floating-point environment a soft clip band computes in, whatever the host leaves: the C
// library's default (which sets the x87 unit's control word the library's functions may rely
// on) and, explicitly, SSE's default control word: round to nearest, every exception masked,
// neither flush-to-zero nor denormals-are-zero. MinGW's FE_DFL_ENV leaves SSE's control word as
// it finds it, hence the second step. The caller's environment, flags included, is put back when
// the band is done.
#pragma once

#include <xmmintrin.h>
#include <cfenv>

namespace zqf {

class DefaultFloatEnvironment {
public:
    DefaultFloatEnvironment()
        : saved_(), savedSse_(_mm_getcsr()), restore_(std::fegetenv(&saved_) == 0) {
        if (restore_) std::fesetenv(FE_DFL_ENV);
        _mm_setcsr(kDefaultSse);
    }
    ~DefaultFloatEnvironment() {
        if (restore_) std::fesetenv(&saved_);
        _mm_setcsr(savedSse_);
    }

    DefaultFloatEnvironment(const DefaultFloatEnvironment&) = delete;
    DefaultFloatEnvironment& operator=(const DefaultFloatEnvironment&) = delete;

private:
    static const unsigned kDefaultSse = 0x1F80;
    std::fenv_t saved_;
    unsigned savedSse_;
    bool restore_;
};

}  // namespace zqf
