// The floating-point environment a soft clip band computes in, whatever the host leaves: the C
// library's default (which sets the x87 unit's control word the library's functions may rely
// on) and, explicitly, SSE's default control word: round to nearest, every exception masked,
// neither flush-to-zero nor denormals-are-zero. MinGW's FE_DFL_ENV leaves SSE's control word as
// it finds it, hence the second step. The caller's environment, flags included, is put back when
// the band is done.
//
// Saving and loading the whole x87 environment costs hundreds of nanoseconds, more than a short
// band's pixels. Where the x87 unit is already as the default leaves it (its control word the
// default, no exception flag raised: the rule on x86-64, where nothing but the C library's long
// double functions uses it), that part is skipped: only SSE's control word is set, and any x87 flag
// the band raises is cleared again. That is done with the GNU C Library, whose default is known
// here, and GCC or clang, which read the x87 words directly; elsewhere (MinGW-w64's default control
// word is its own) the whole environment is always taken.
#pragma once

#include <xmmintrin.h>
#include <cfenv>

namespace zqf {

class DefaultFloatEnvironment {
public:
    DefaultFloatEnvironment()
        : saved_(), savedSse_(_mm_getcsr()), x87AtDefault_(x87AtDefault()), restore_(false) {
        if (!x87AtDefault_) {
            restore_ = std::fegetenv(&saved_) == 0;
            if (restore_) std::fesetenv(FE_DFL_ENV);
        }
        _mm_setcsr(kDefaultSse);
    }
    ~DefaultFloatEnvironment() {
        if (restore_) std::fesetenv(&saved_);
        if (x87AtDefault_) clearX87Flags();
        _mm_setcsr(savedSse_);
    }

    DefaultFloatEnvironment(const DefaultFloatEnvironment&) = delete;
    DefaultFloatEnvironment& operator=(const DefaultFloatEnvironment&) = delete;

private:
    static const unsigned kDefaultSse = 0x1F80;

#if defined(__GNUC__) && defined(__x86_64__) && defined(__GLIBC__)
    // glibc's default control word: every exception masked, round to nearest, 64-bit
    // precision; and the status word's six exception flags.
    static const unsigned short kDefaultX87Control = 0x037F;
    static const unsigned short kX87Flags = 0x3F;

    static unsigned short x87Status() {
        unsigned short status;
        __asm__ volatile("fnstsw %0" : "=am"(status));
        return status;
    }
    static bool x87AtDefault() {
        unsigned short control;
        __asm__ volatile("fnstcw %0" : "=m"(control));
        return control == kDefaultX87Control && (x87Status() & kX87Flags) == 0;
    }
    static void clearX87Flags() {
        if (x87Status() & kX87Flags) __asm__ volatile("fnclex");
    }
#else
    static bool x87AtDefault() { return false; }
    static void clearX87Flags() {}
#endif

    std::fenv_t saved_;
    unsigned savedSse_;
    bool x87AtDefault_;
    bool restore_;
};

}  // namespace zqf
