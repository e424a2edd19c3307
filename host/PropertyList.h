// The effect's property list as the host reads it from a module file, parsed with every length
// and count checked against the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zqf {
namespace host {

struct PropertyList {
    std::string kind;  // four-character code, "eFKT" for an effect
    std::string name;
    std::string category;
    std::string matchName;
    std::string entryPoint;  // from the 8664 property
    std::uint32_t version = 0;
    std::uint32_t globalFlags = 0;
    std::uint32_t globalFlags2 = 0;
    std::vector<std::uint8_t> bytes;  // the whole list as stored
};

// Parses and checks a property list; throws HostError for a truncated or lying list, a kind
// other than eFKT, or a missing entry point.
PropertyList parsePropertyList(const std::uint8_t* data, std::size_t size);

// The property list bytes a module file carries: the .pipl section of an ELF file, or resource
// PIPL 16000 of a Windows module. Throws HostError when there is none.
std::vector<std::uint8_t> readPropertyListBytes(const std::string& modulePath);

}  // namespace host
}  // namespace zqf
