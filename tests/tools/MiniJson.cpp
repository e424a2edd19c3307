/*
 * A recursive descent parser that turns a text into a tree of JsonValue, and the lookups that read
 * the tree. parseJson starts a Parser whose methods share one cursor: parseValue picks a branch by
 * the first character and calls itself for members and items. Faults throw std::runtime_error, in
 * parsing as in lookups, so a test stops at the first thing that is not as expected.
 */
#include "MiniJson.h"

#include <cstdlib>
#include <stdexcept>

namespace zqf {
namespace tooltest {

namespace {

// Good for one document, since the cursor only moves forward and is never reset.
class Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    // Only blanks may follow the value: "1 2" fails at offset 2.
    JsonValue document() {
        JsonValue value = parseValue();
        skipBlanks();
        if (at_ != text_.size()) fail("text after the value");
        return value;
    }

private:
    // Reports where the cursor stands. Being noreturn, it lets callers go on without a return or
    // break after it.
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("JSON: " + what + " at offset " + std::to_string(at_));
    }

    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t'))
            ++at_;
    }

    // Skips blanks even when the character is not there, which does no harm between tokens.
    bool take(char c) {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    void expect(char c) {
        if (!take(c)) fail(std::string("expected '") + c + "'");
    }

    // Does not look at what follows the word: in "truex" the x is left over and fails at the
    // caller's next check.
    bool takeWord(const char* word) {
        const std::string w = word;
        if (text_.compare(at_, w.size(), w) != 0) return false;
        at_ += w.size();
        return true;
    }

    std::string parseString() {
        expect('"');
        std::string out;
        while (at_ < text_.size() && text_[at_] != '"') {
            // Moves past the character before looking at it, so an escaped quote is consumed below
            // and does not end the loop.
            char c = text_[at_++];
            // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and
            // so as control characters.
            if (static_cast<unsigned char>(c) < 0x20) fail("control character in a string");
            if (c == '\\') {
                if (at_ >= text_.size()) fail("unfinished escape");
                const char e = text_[at_++];
                switch (e) {
                case '"':
                case '\\':
                case '/':
                    c = e;
                    break;
                case 'n':
                    c = '\n';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 't':
                    c = '\t';
                    break;
                case 'b':
                    c = '\b';
                    break;
                case 'f':
                    c = '\f';
                    break;
                case 'u': {
                    if (at_ + 4 > text_.size()) fail("short \\u escape");
                    const long code = std::strtol(text_.substr(at_, 4).c_str(), nullptr, 16);
                    if (code > 0x7f) fail("non-ASCII \\u escape");
                    c = static_cast<char>(code);
                    at_ += 4;
                    break;
                }
                default:
                    fail("unknown escape");
                }
            }
            out += c;
        }
        // The loop ends at a quote or at the end of the text; in the second case this fails, which
        // catches an unclosed string.
        expect('"');
        return out;
    }

    JsonValue parseValue() {
        skipBlanks();
        if (at_ >= text_.size()) fail("missing value");
        JsonValue value;
        const char c = text_[at_];
        if (c == '{') {
            ++at_;
            value.kind = JsonValue::kObject;
            // The empty object is handled first, because the loop demands a member after the brace
            // and after each comma: {"a":1,} fails for want of a quote.
            if (take('}')) return value;
            do {
                skipBlanks();
                const std::string name = parseString();
                expect(':');
                // A repeated name is a fault here, so that a later member cannot silently replace
                // an earlier one.
                if (value.members.count(name)) fail("member \"" + name + "\" twice");
                value.members[name] = parseValue();
                value.order.push_back(name);
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            ++at_;
            value.kind = JsonValue::kArray;
            if (take(']')) return value;
            // In "[1,]" the item after the comma would start with ']', which ends in the number
            // branch as "not a value".
            do value.items.push_back(parseValue());
            while (take(','));
            expect(']');
        } else if (c == '"') {
            value.kind = JsonValue::kString;
            value.text = parseString();
        } else if (takeWord("true")) {
            value.kind = JsonValue::kBool;
            value.boolean = true;
        } else if (takeWord("false")) {
            value.kind = JsonValue::kBool;
        } else if (takeWord("null")) {
            value.kind = JsonValue::kNull;
        } else {
            // strtod finds the end of the number itself and needs the terminating zero that c_str
            // gives. "-inf" passes the test of the first character and "0x10" is read whole, so
            // the consumed text is searched for their letters.
            const char* start = text_.c_str() + at_;
            char* end = nullptr;
            value.kind = JsonValue::kNumber;
            value.number = std::strtod(start, &end);
            // strtod also takes "inf", "nan" and hex, which JSON does not.
            if (end == start || !(c == '-' || (c >= '0' && c <= '9')) ||
                std::string(start, static_cast<const char*>(end)).find_first_of("xXiInN") !=
                    std::string::npos)
                fail("not a value");
            at_ += static_cast<std::size_t>(end - start);
        }
        return value;
    }

    // A reference, so the text must outlive the parser; parseJson uses the parser up within one
    // expression.
    const std::string& text_;
    std::size_t at_ = 0;
};

}  // namespace

// Throws instead of adding an empty member as std::map's own operator would, so a mistyped name
// cannot pass as a default value.
const JsonValue& JsonValue::operator[](const std::string& name) const {
    const auto found = members.find(name);
    if (kind != kObject || found == members.end())
        throw std::runtime_error("JSON: no member \"" + name + "\"");
    return found->second;
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
    if (kind != kArray || index >= items.size())
        throw std::runtime_error("JSON: no item " + std::to_string(index));
    return items[index];
}

JsonValue parseJson(const std::string& text) { return Parser(text).document(); }

}  // namespace tooltest
}  // namespace zqf
