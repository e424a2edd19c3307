/*
 * Looks up a section by name in the bytes of a little-endian 64-bit ELF file. elfSection() checks
 * the identification bytes, reads from the file header where the section headers lie, fetches the
 * name table and walks the headers until a name matches. Places and sizes come from the file
 * itself, so readSection() and contents() test them against the view and throw HostError when they
 * do not fit. The result points into the caller's bytes and is valid only as long as they are.
 */
#include "ElfSection.h"

#include "HostError.h"

#include <cstring>

namespace zqf {
namespace host {
namespace {

// Offsets and values of the ELF64 file and section headers that the lookup reads.
constexpr std::uint64_t kIdentClass = 4;
constexpr std::uint64_t kIdentData = 5;
constexpr std::uint8_t kClass64 = 2;
constexpr std::uint8_t kDataLittleEndian = 1;
constexpr std::uint64_t kHeaderSectionTableOffset = 0x28;
constexpr std::uint64_t kHeaderSectionEntrySize = 0x3A;
constexpr std::uint64_t kHeaderSectionCount = 0x3C;
constexpr std::uint64_t kHeaderNameTableIndex = 0x3E;
constexpr std::uint64_t kSectionName = 0x00;
constexpr std::uint64_t kSectionType = 0x04;
constexpr std::uint64_t kSectionOffset = 0x18;
constexpr std::uint64_t kSectionSize = 0x20;
constexpr std::uint64_t kSectionHeaderSize = 0x40;
constexpr std::uint32_t kTypeNoBits = 8;  // a section that takes no room in the file

struct Section {
    std::uint32_t nameOffset;
    std::uint32_t type;
    std::uint64_t offset;
    std::uint64_t size;
};

Section readSection(ByteView file, std::uint64_t tableOffset, std::uint64_t entrySize,
                    std::uint64_t index) {
    // With the table at 1000 and entries of 64 bytes, header 3 starts at 1192.
    const std::uint64_t at = tableOffset + index * entrySize;
    const std::string what = "section header " + std::to_string(index);
    if (!holds(file, at, kSectionHeaderSize)) {
        throw HostError(what + " lies past the end of the data");
    }
    return Section{static_cast<std::uint32_t>(readLittleEndian(file, at + kSectionName, 4, what)),
                   static_cast<std::uint32_t>(readLittleEndian(file, at + kSectionType, 4, what)),
                   readLittleEndian(file, at + kSectionOffset, 8, what),
                   readLittleEndian(file, at + kSectionSize, 8, what)};
}

ByteView contents(ByteView file, const Section& section, const std::string& what) {
    // A section without file bytes still carries an offset and a size. Were the type not tested,
    // they could pass the range test and yield bytes that belong to something else.
    if (section.type == kTypeNoBits || !holds(file, section.offset, section.size)) {
        throw HostError(what + " has no bytes inside the file");
    }
    return ByteView{file.data + section.offset, static_cast<std::size_t>(section.size)};
}

}  // namespace

bool isElf(ByteView file) {
    // The length test comes first, so a view shorter than four bytes is never compared. The
    // literal is split because E is a hexadecimal digit and would otherwise become part of the
    // escape.
    return holds(file, 0, 4) && std::memcmp(file.data,
                                            "\x7f"
                                            "ELF",
                                            4) == 0;
}

ByteView elfSection(ByteView file, const std::string& name) {
    if (!isElf(file)) {
        throw HostError("not an ELF file");
    }
    if (readLittleEndian(file, kIdentClass, 1, "ELF class") != kClass64 ||
        readLittleEndian(file, kIdentData, 1, "ELF data encoding") != kDataLittleEndian) {
        throw HostError("not a little-endian 64-bit ELF file");
    }
    const std::uint64_t tableOffset =
        readLittleEndian(file, kHeaderSectionTableOffset, 8, "ELF header");
    const std::uint64_t entrySize =
        readLittleEndian(file, kHeaderSectionEntrySize, 2, "ELF header");
    const std::uint64_t count = readLittleEndian(file, kHeaderSectionCount, 2, "ELF header");
    const std::uint64_t namesIndex = readLittleEndian(file, kHeaderNameTableIndex, 2, "ELF header");
    // Larger entries are accepted: the walk steps by the size the file gives and reads just the
    // fields it knows.
    if (entrySize < kSectionHeaderSize) {
        throw HostError("ELF section headers of " + std::to_string(entrySize) +
                        " bytes are too small");
    }
    // An index past the count covers the extended numbering of files with 0xff00 or more
    // sections, which no module has.
    if (namesIndex >= count) {
        throw HostError("ELF section name table index " + std::to_string(namesIndex) +
                        " is not below the section count " + std::to_string(count));
    }
    const ByteView names = contents(file, readSection(file, tableOffset, entrySize, namesIndex),
                                    "ELF section name table");
    for (std::uint64_t i = 0; i < count; ++i) {
        const Section section = readSection(file, tableOffset, entrySize, i);
        // This also holds for sections that are not the one wanted, so a bad name offset ahead of
        // the match ends the lookup.
        if (section.nameOffset >= names.size) {
            throw HostError("name of section header " + std::to_string(i) +
                            " lies past the end of the name table");
        }
        const char* candidate = reinterpret_cast<const char*>(names.data + section.nameOffset);
        const std::size_t room = names.size - section.nameOffset;
        // The comparison includes the terminating zero, so .text does not match .text.hot. For
        // that five-character name at least six bytes must remain in the table. The first match
        // decides: if it has no bytes in the file, contents() throws and the walk does not go on.
        if (room > name.size() && std::memcmp(candidate, name.c_str(), name.size() + 1) == 0) {
            return contents(file, section, "section " + name);
        }
    }
    throw HostError("no section " + name);
}

}  // namespace host
}  // namespace zqf
