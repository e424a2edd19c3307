#include "FramePattern.h"

#include <cstdio>
#include <cstdlib>

namespace zqf {
namespace tool {

namespace {

struct PatternSpan {
    std::size_t start = std::string::npos;
    std::size_t length = 0;
    int width = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "%d", "%4d" or "%04d" at position i: its length and width, or length 0.
PatternSpan printfAt(const std::string& name, std::size_t i) {
    PatternSpan span;
    std::size_t j = i + 1;
    while (j < name.size() && isDigit(name[j])) ++j;
    if (j >= name.size() || name[j] != 'd' || j - (i + 1) > 2) return span;
    span.start = i;
    span.length = j + 1 - i;
    span.width = j == i + 1 ? 0 : std::atoi(name.substr(i + 1, j - (i + 1)).c_str());
    return span;
}

PatternSpan findPattern(const std::string& name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '#' || name[i] == '@') {
            PatternSpan span;
            span.start = i;
            std::size_t j = i;
            for (; j < name.size() && (name[j] == '#' || name[j] == '@'); ++j)
                span.width += name[j] == '#' ? 4 : 1;
            span.length = j - i;
            return span;
        }
        if (name[i] == '%') {
            const PatternSpan span = printfAt(name, i);
            if (span.length > 0) return span;
        }
    }
    return PatternSpan();
}

}  // namespace

bool hasFramePattern(const std::string& name) {
    return findPattern(name).start != std::string::npos;
}

std::string frameName(const std::string& name, int frame) {
    const PatternSpan span = findPattern(name);
    if (span.start == std::string::npos) return name;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%0*d", span.width, frame);
    return name.substr(0, span.start) + digits + name.substr(span.start + span.length);
}

}  // namespace tool
}  // namespace zqf
