// The pattern in every byte of the host's records that the host does not set: reserved words,
// unused members, padding. A module that reads one where it expects a value gets an
// unmistakable one, never a convenient zero, and as a pointer it leads nowhere.
#pragma once

#include <cstdint>
#include <cstring>

namespace zqf {
namespace host {

constexpr std::uint8_t kPoisonByte = 0xE7;

// Fills the whole record, padding included, in place: a copy need not keep padding bytes.
template <class Record>
void poison(Record& record) {
    std::memset(static_cast<void*>(&record), kPoisonByte, sizeof record);
}

}  // namespace host
}  // namespace zqf
