/*
 * Turns strings and floating-point values into JSON tokens, leaving commas, braces and member
 * names to the caller.
 */
#include "Json.h"

#include "ParamDescription.h"

#include <cmath>
#include <cstdio>

namespace zqf {
namespace tool {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for
        // control characters below; unsigned, they are copied unchanged, so UTF-8 survives.
        const unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// Finite values become bare numbers; the rest are quoted, since JSON has no number for them.
std::string jsonFloat(float value) {
    if (std::isfinite(value)) return formatFloat(value);
    return jsonString(formatFloat(value));
}

std::string jsonDouble(double value) {
    if (std::isfinite(value)) return formatDouble(value);
    return jsonString(formatDouble(value));
}

}  // namespace tool
}  // namespace zqf
