// Property lists assembled in the test from the layout the host reads, independently of the
// build's generator: a 16-bit 1, a 32-bit 0, the count, then per property vendor, key, id 0,
// value length and the value zero-padded to a multiple of 4, all little-endian, four-character
// codes stored with their first letter in the most significant byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zqf {
namespace test {

using Bytes = std::vector<std::uint8_t>;

struct Property {
    std::string key;
    Bytes value;
    std::string vendor = "8BIM";
};

inline void put(Bytes& out, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

inline void putCode(Bytes& out, const std::string& code) {
    out.insert(out.end(), code.rbegin(), code.rend());
}

inline Bytes code(const std::string& c) {
    Bytes out;
    putCode(out, c);
    return out;
}

inline Bytes word(std::uint32_t value) {
    Bytes out;
    put(out, value, 4);
    return out;
}

inline Bytes halves(std::uint16_t first, std::uint16_t second) {
    Bytes out;
    put(out, first, 2);
    put(out, second, 2);
    return out;
}

inline Bytes half(std::uint16_t value) {
    Bytes out;
    put(out, value, 2);
    return out;
}

// A text in `length` bytes: after a length byte when pascal, else zero-terminated.
inline Bytes text(const std::string& s, std::size_t length, bool pascal) {
    Bytes out;
    if (pascal) {
        out.push_back(static_cast<std::uint8_t>(s.size()));
    }
    out.insert(out.end(), s.begin(), s.end());
    out.resize(length, 0);
    return out;
}

// The list of `properties`; `count` overrides the stated count when not negative.
inline Bytes assemble(const std::vector<Property>& properties, long long count = -1) {
    Bytes out;
    put(out, 1, 2);
    put(out, 0, 4);
    put(out, static_cast<std::uint32_t>(count < 0 ? properties.size() : count), 4);
    for (const Property& p : properties) {
        putCode(out, p.vendor);
        putCode(out, p.key);
        put(out, 0, 4);
        put(out, static_cast<std::uint32_t>(p.value.size()), 4);
        out.insert(out.end(), p.value.begin(), p.value.end());
        out.resize(out.size() + (4 - p.value.size() % 4) % 4, 0);
    }
    return out;
}

// The twelve properties of a plug-in called `name`, whose name entries take `nameLength` bytes.
inline std::vector<Property> pluginProperties(const std::string& name, std::size_t nameLength) {
    return {
        {"kind", code("eFKT")},
        {"name", text(name, nameLength, true)},
        {"catg", text("Quillonworks", 16, true)},
        {"8664", text("EntryPointFunc", 16, false)},
        {"ePVR", halves(2, 0)},
        {"eSVR", halves(13, 2)},
        {"eVER", word(0x180001)},
        {"eINF", half(0)},
        {"eGLO", word(0x3000000)},
        {"eGL2", word(0x1408)},
        {"eMNA", text(name, nameLength, true)},
        {"aeFL", word(8)},
    };
}

inline Bytes clampPropertyList() { return assemble(pluginProperties("ZQF Clamp", 12)); }

inline Bytes softClipPropertyList() { return assemble(pluginProperties("ZQF Soft Clip", 16)); }

}  // namespace test
}  // namespace zqf
