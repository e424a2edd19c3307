/*
 * Reads a property list in one forward pass: the header first, then each property's fixed part and
 * its padded value. Properties of the host's own vendor go through apply, which picks the string
 * or number reader that suits the key and fills the PropertyList. The checks that need the whole
 * list come after the loop, so a caller gets either a complete result or an exception.
 */
#include "PropertyList.h"

#include "ByteView.h"
#include "HostError.h"

#include <set>

namespace zqf {
namespace host {
namespace {

// The three header fields take 2 + 4 + 4 bytes and lie unaligned at offsets 0, 2 and 6.
constexpr std::uint64_t kHeaderSize = 10;          // 16-bit 1, list version, property count
constexpr std::uint64_t kPropertyHeaderSize = 16;  // vendor, key, id, value length
constexpr std::uint16_t kListMark = 1;
constexpr std::uint32_t kListVersion = 0;

// A four-character code is stored as a number whose most significant byte is its first letter.
std::string fourCharCode(std::uint32_t code) {
    // For example, 0x6B696E64 gives "kind". Since the list is read as little-endian, the file
    // holds those letters in reverse order.
    return std::string{static_cast<char>(code >> 24), static_cast<char>(code >> 16),
                       static_cast<char>(code >> 8), static_cast<char>(code)};
}

struct Property {
    std::string key;
    ByteView value;
};

std::uint32_t word(const Property& p) {
    if (p.value.size < 4) {
        throw HostError("property " + p.key + " holds " + std::to_string(p.value.size) +
                        " bytes, too few for a 32-bit value");
    }
    return static_cast<std::uint32_t>(readLittleEndian(p.value, 0, 4, "property " + p.key));
}

// The first byte is the length and the text follows it, so a value starting with 3 needs at least
// 4 bytes. Bytes after the text are ignored.
std::string pascalString(const Property& p) {
    const std::uint64_t length = readLittleEndian(p.value, 0, 1, "property " + p.key);
    if (!holds(p.value, 1, length)) {
        throw HostError("the text of property " + p.key + " runs past its value");
    }
    return std::string(reinterpret_cast<const char*>(p.value.data + 1), length);
}

std::string cString(const Property& p) {
    for (std::size_t i = 0; i < p.value.size; ++i) {
        if (p.value.data[i] == 0) {
            return std::string(reinterpret_cast<const char*>(p.value.data), i);
        }
    }
    throw HostError("the text of property " + p.key + " has no terminating zero");
}

// A key not listed here is skipped without an error, so a list may carry properties this host has
// no use for.
void apply(const Property& p, PropertyList& list) {
    if (p.key == "kind") {
        list.kind = fourCharCode(word(p));
    } else if (p.key == "name") {
        list.name = pascalString(p);
    } else if (p.key == "catg") {
        list.category = pascalString(p);
    } else if (p.key == "eMNA") {
        list.matchName = pascalString(p);
    } else if (p.key == "8664") {
        list.entryPoint = cString(p);
    } else if (p.key == "eVER") {
        list.version = word(p);
    } else if (p.key == "eGLO") {
        list.globalFlags = word(p);
    } else if (p.key == "eGL2") {
        list.globalFlags2 = word(p);
    }
}

}  // namespace

PropertyList parsePropertyList(const std::uint8_t* data, std::size_t size) {
    const ByteView bytes{data, size};
    if (readLittleEndian(bytes, 0, 2, "property list header") != kListMark ||
        readLittleEndian(bytes, 2, 4, "property list header") != kListVersion) {
        throw HostError("property list has an unknown format or version");
    }
    const std::uint64_t count = readLittleEndian(bytes, 6, 4, "property list header");
    // Checked before the loop so that a lying count cannot make it run long.
    if (count > (size - kHeaderSize) / kPropertyHeaderSize) {
        throw HostError("property count " + std::to_string(count) + " is too large for " +
                        std::to_string(size) + " bytes");
    }

    PropertyList list;
    std::set<std::string> seen;
    std::uint64_t at = kHeaderSize;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string what = "property " + std::to_string(i);
        const std::string vendor =
            fourCharCode(static_cast<std::uint32_t>(readLittleEndian(bytes, at, 4, what)));
        const std::string key =
            fourCharCode(static_cast<std::uint32_t>(readLittleEndian(bytes, at + 4, 4, what)));
        const std::uint64_t length = readLittleEndian(bytes, at + 12, 4, what);
        // Values are padded to a multiple of 4, so a length of 5 takes 8 bytes. The sum is done in
        // 64 bits because a length of 0xFFFFFFFF would wrap round to 0 in 32 bits and pass the
        // check below.
        const std::uint64_t paddedLength = (length + 3) & ~std::uint64_t{3};
        at += kPropertyHeaderSize;
        if (!holds(bytes, at, paddedLength)) {
            throw HostError("property " + key + " of " + std::to_string(length) +
                            " bytes runs past the end of the list");
        }
        // Properties of other vendors belong to other hosts; this host reads only its own.
        if (vendor == "8BIM") {
            // Unknown keys are remembered too, so a repeated one is refused even though apply
            // would skip it.
            if (!seen.insert(key).second) {
                throw HostError("property " + key + " appears twice");
            }
            // The value gets the true length, not the padded one, so the text readers cannot take
            // padding for content.
            apply(Property{key, ByteView{data + at, static_cast<std::size_t>(length)}}, list);
        }
        at += paddedLength;
    }
    // The properties must fill the list exactly; bytes left over mean that the count or a length
    // is wrong.
    if (at != size) {
        throw HostError(std::to_string(size - at) + " bytes follow the last of " +
                        std::to_string(count) + " properties");
    }
    // Asks whether the property was present, which gives a missing kind its own message instead of
    // the mismatch below.
    if (!seen.count("kind")) {
        throw HostError("property list has no kind");
    }
    if (list.kind != "eFKT") {
        throw HostError("kind " + list.kind + " is not an effect (eFKT)");
    }
    if (list.entryPoint.empty()) {
        throw HostError("property list names no entry point (property 8664)");
    }
    list.bytes.assign(data, data + size);
    return list;
}

}  // namespace host
}  // namespace zqf
