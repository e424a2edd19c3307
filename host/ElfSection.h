// Finds a named section in the bytes of an ELF64 file, the way the host finds a Linux module's
// property list without loading the module.
#pragma once

#include "ByteView.h"

#include <string>

namespace zqf {
namespace host {

// Whether the bytes start like an ELF file.
bool isElf(ByteView file);

// The contents of the section called `name`. Throws HostError when the file is not a
// little-endian ELF64 file, a header or table lies past the end of the data, or no such section
// holds bytes in the file.
ByteView elfSection(ByteView file, const std::string& name);

}  // namespace host
}  // namespace zqf
