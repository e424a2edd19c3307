// Parsing a property list: the values the host takes from it, and every malformed list refused
// with a message that says what is wrong, without reading past the data.
#include "HostError.h"
#include "PropertyList.h"
#include "PropertyListTestLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using zqf::host::HostError;
using zqf::host::parsePropertyList;
using zqf::host::PropertyList;
using namespace zqf::test;

// Pointer and size travel separately, so an empty list arrives with size 0 and a pointer that must
// not be read.
PropertyList parse(const Bytes& bytes) { return parsePropertyList(bytes.data(), bytes.size()); }

// The message of the HostError that parsing throws, or "" when it accepts the list.
std::string refusal(const Bytes& bytes) {
    // Only HostError is turned into text. Any other exception leaves this function and fails the
    // calling test.
    try {
        parse(bytes);
    } catch (const HostError& error) {
        return error.what();
    }
    return "";
}

// Works on its own copy, so the caller's list stays intact. assemble then counts the shorter list,
// which leaves the missing key as the only fault.
std::vector<Property> without(std::vector<Property> properties, const std::string& key) {
    properties.erase(std::remove_if(properties.begin(), properties.end(),
                                    [&](const Property& p) { return p.key == key; }),
                     properties.end());
    return properties;
}

// Also edits a copy. assemble works out the length and padding from the new value, so the list's
// structure stays sound and only the value itself is wrong.
std::vector<Property> replaced(std::vector<Property> properties, const std::string& key,
                               Bytes value) {
    for (Property& p : properties) {
        if (p.key == key) {
            p.value = value;
        }
    }
    return properties;
}

TEST(PropertyListParse, TakesEveryValueTheHostUses) {
    const Bytes bytes = softClipPropertyList();
    const PropertyList list = parse(bytes);
    // The code is stored as the bytes T, K, F, e and must come back in reading order.
    EXPECT_EQ(list.kind, "eFKT");
    EXPECT_EQ(list.name, "ZQF Soft Clip");
    EXPECT_EQ(list.category, "Quillonworks");
    EXPECT_EQ(list.matchName, "ZQF Soft Clip");
    EXPECT_EQ(list.entryPoint, "EntryPointFunc");
    EXPECT_EQ(list.version, 0x180001u);
    EXPECT_EQ(list.globalFlags, 0x3000000u);
    EXPECT_EQ(list.globalFlags2, 0x1408u);
    EXPECT_EQ(list.bytes, bytes);
}

TEST(PropertyListParse, TheLayoutGivesTheStatedSizes) {
    // The header takes 2 + 4 + 4 = 10 bytes and each of the 12 properties 16 before its value, 202
    // in all. The Clamp values, with eINF padded from 2 to 4, add 88 to give 290. Soft Clip's two
    // name entries take 16 bytes instead of 12, hence 298.
    EXPECT_EQ(clampPropertyList().size(), 290u);
    EXPECT_EQ(softClipPropertyList().size(), 298u);
}

TEST(PropertyListParse, IgnoresOtherVendorsProperties) {
    std::vector<Property> properties = pluginProperties("ZQF Clamp", 12);
    // The foreign entries reuse the keys kind and 8664, one ahead of the real entry and one after
    // it. A parser matching by key alone would take a wrong value or report a duplicate, whichever
    // entry it preferred.
    properties.insert(properties.begin(), Property{"kind", code("XXXX"), "ABCD"});
    properties.push_back(Property{"8664", text("Elsewhere", 12, false), "ABCD"});
    const PropertyList list = parse(assemble(properties));
    EXPECT_EQ(list.kind, "eFKT");
    EXPECT_EQ(list.entryPoint, "EntryPointFunc");
}

TEST(PropertyListParse, RefusesEveryTruncation) {
    const Bytes whole = clampPropertyList();
    // Stops one byte short of the whole list, which is valid and would not throw.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        // A copy of exactly `size` bytes, so that a read past it is caught by sanitizers too.
        const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(size));
        EXPECT_THROW(parsePropertyList(cut.data(), cut.size()), HostError) << size;
    }
}

struct RefusalCase {
    const char* what;
    std::function<Bytes()> bytes;
    const char* message;  // a part of the expected message
};

TEST(PropertyListParse, RefusesMalformedLists) {
    const std::vector<Property> good = pluginProperties("ZQF Clamp", 12);
    // The count cases leave the 12 properties alone: 13 sends the parser looking for an entry
    // beyond the data, while 11 leaves aeFL unread behind the last one counted. The short kind
    // states a length of 2, and its padding to 4 must not count as part of the value.
    const RefusalCase cases[] = {
        {"empty", [] { return Bytes(); }, "past the end"},
        {"wrong mark",
         [&] {
             Bytes b = assemble(good);
             // Byte 0 is the low byte of the leading 16-bit 1.
             b[0] = 2;
             return b;
         },
         "unknown format"},
        {"wrong list version",
         [&] {
             Bytes b = assemble(good);
             // Byte 2 is the low byte of the 32-bit 0 that follows the mark.
             b[2] = 1;
             return b;
         },
         "unknown format"},
        {"count one too large", [&] { return assemble(good, 13); }, "past the end"},
        {"count far too large", [&] { return assemble(good, 0xFFFFFFFF); }, "too large"},
        {"count too small", [&] { return assemble(good, 11); }, "follow the last"},
        {"length past the end",
         [&] {
             Bytes b = assemble(good);
             // The value length of the last property, aeFL, made to reach far beyond the list.
             const std::size_t lengthAt = b.size() - 4 - 4;
             // Lengths are little-endian, so offset 3 is the top byte and the length 4 becomes
             // 0x7F000004.
             b[lengthAt + 3] = 0x7F;
             return b;
         },
         "runs past the end"},
        {"length one past the end",
         [&] {
             Bytes b = assemble(good);
             // The last length sits 8 bytes from the end, ahead of a 4-byte value, so 5 asks for
             // just one byte too many.
             b[b.size() - 8] = 5;
             return b;
         },
         "runs past the end"},
        {"wrong kind", [&] { return assemble(replaced(good, "kind", code("eFKX"))); },
         "not an effect"},
        {"kind too short", [&] { return assemble(replaced(good, "kind", half(0))); }, "too few"},
        {"no kind", [&] { return assemble(without(good, "kind")); }, "no kind"},
        {"no entry point", [&] { return assemble(without(good, "8664")); }, "no entry point"},
        {"empty entry point", [&] { return assemble(replaced(good, "8664", text("", 4, false))); },
         "no entry point"},
        {"unterminated entry point",
         [&] {
             // The four letters fill the value exactly, with no zero and no padding after them.
             return assemble(replaced(good, "8664", Bytes{'E', 'n', 't', 'r'}));
         },
         "no terminating zero"},
        {"name longer than its value",
         [&] {
             // The length byte claims 20 characters where 3 follow.
             return assemble(replaced(good, "name", Bytes{20, 'Z', 'Q', 'F'}));
         },
         "runs past its value"},
        {"property twice",
         [&] {
             std::vector<Property> twice = good;
             // The repeated kind entry is identical and the count becomes 13, so the repetition
             // itself is the only fault.
             twice.push_back(good[0]);
             return assemble(twice);
         },
         "appears twice"},
    };
    for (const RefusalCase& c : cases) {
        // An accepted list gives "", in which no expected text is found, so wrongly accepting a
        // list fails here too.
        const std::string message = refusal(c.bytes());
        EXPECT_NE(message.find(c.message), std::string::npos)
            << c.what << ": \"" << message << "\"";
    }
}

}  // namespace
