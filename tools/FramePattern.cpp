/*
 * Finds frame-number patterns in a file name by a left-to-right scan and swaps the first for a
 * frame's digits. Counting and naming both rest on findPattern, which hands back a span of start,
 * length and width; literalName drops the escaping backslashes from the text around it.
 */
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
bool isPatternChar(char c) { return c == '#' || c == '@' || c == '%'; }
bool isEscape(const std::string& name, std::size_t i) {
    return name[i] == '\\' && i + 1 < name.size() && isPatternChar(name[i + 1]);
}

// "%d", "%4d" or "%04d" at position i: its length and width, or length 0.
PatternSpan printfAt(const std::string& name, std::size_t i) {
    PatternSpan span;
    std::size_t j = i + 1;
    while (j < name.size() && isDigit(name[j])) ++j;
    // More than two width digits, or no 'd' after them, makes no pattern: the span comes back with
    // length 0 and start npos.
    if (j >= name.size() || name[j] != 'd' || j - (i + 1) > 2) return span;
    span.start = i;
    span.length = j + 1 - i;
    span.width = j == i + 1 ? 0 : std::atoi(name.substr(i + 1, j - (i + 1)).c_str());
    return span;
}

// A run of '#' and '@' at position i.
PatternSpan hashRunAt(const std::string& name, std::size_t i) {
    PatternSpan span;
    span.start = i;
    int hashes = 0;
    int ats = 0;
    std::size_t j = i;
    for (; j < name.size() && (name[j] == '#' || name[j] == '@'); ++j)
        ++(name[j] == '#' ? hashes : ats);
    span.length = j - i;
    // A lone '#' counts four even with '@' beside it: "#@" is 4 + 1 = 5 digits, "##@" is 2 + 1 =
    // 3.
    span.width = (hashes == 1 ? 4 : hashes) + ats;
    return span;
}

// The first unescaped pattern at or after `from`.
PatternSpan findPattern(const std::string& name, std::size_t from) {
    for (std::size_t i = from; i < name.size(); ++i) {
        if (isEscape(name, i)) {
            // Steps over the escaped character too; otherwise the '#' of "\#" would be taken as a
            // pattern.
            ++i;
            continue;
        }
        if (name[i] == '#' || name[i] == '@') return hashRunAt(name, i);
        if (name[i] == '%') {
            const PatternSpan span = printfAt(name, i);
            // A '%' that starts no number is plain text and the scan goes on: "50%_#" still yields
            // the '#'.
            if (span.length > 0) return span;
        }
    }
    return PatternSpan();
}

}  // namespace

int framePatternCount(const std::string& name) {
    int count = 0;
    for (PatternSpan span = findPattern(name, 0); span.start != std::string::npos;
         span = findPattern(name, span.start + span.length))
        ++count;
    return count;
}

bool hasFramePattern(const std::string& name) { return framePatternCount(name) > 0; }

std::string literalName(const std::string& name) {
    std::string literal;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (!isEscape(name, i)) literal += name[i];
    return literal;
}

std::string frameName(const std::string& name, int frame) {
    const PatternSpan span = findPattern(name, 0);
    if (span.start == std::string::npos) return literalName(name);
    char digits[32];
    // The width is a minimum: width 4 gives "0007" for 7 and "12345" for 12345, and width 0 pads
    // nothing.
    std::snprintf(digits, sizeof digits, "%0*d", span.width, frame);
    return literalName(name.substr(0, span.start)) + digits +
           literalName(name.substr(span.start + span.length));
}

}  // namespace tool
}  // namespace zqf
