/*
 * Gets the raw property list out of a module file without running the module. The file is read
 * whole and its format decides the way: an ELF file gives up a section, and on Windows anything
 * else is opened for its resource. Both ways return a copy that outlives the file data.
 */
#include "PropertyList.h"

#include "ElfSection.h"
#include "HostError.h"

#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zqf {
namespace host {
namespace {

#ifdef _WIN32
constexpr WORD kResourceId = 16000;
// United States English, the language the property list is compiled under.
constexpr WORD kResourceLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

class DataFile {
public:
    explicit DataFile(const std::string& path)
        : module_(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
        if (!module_) {
            throw HostError("cannot open as a module (error " + std::to_string(GetLastError()) +
                            ")");
        }
    }
    // Runs only for an object whose constructor finished, so the handle is never null here.
    ~DataFile() { FreeLibrary(module_); }
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    HMODULE get() const { return module_; }

private:
    HMODULE module_;
};

std::vector<std::uint8_t> resourceBytes(const std::string& path) {
    const DataFile file(path);
    HRSRC info =
        FindResourceExA(file.get(), "PIPL", MAKEINTRESOURCEA(kResourceId), kResourceLanguage);
    if (!info) {
        throw HostError("no resource PIPL 16000");
    }
    const DWORD size = SizeofResource(file.get(), info);
    HGLOBAL loaded = LoadResource(file.get(), info);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) {
        throw HostError("cannot read resource PIPL 16000");
    }
    const auto* begin = static_cast<const std::uint8_t*>(data);
    // The resource memory belongs to the mapping that file releases on return, so the bytes are
    // copied out first.
    return std::vector<std::uint8_t>(begin, begin + size);
}
#endif

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw HostError("cannot open the file");
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw HostError("cannot read the file");
    }
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> readPropertyListBytes(const std::string& modulePath) {
    const std::vector<std::uint8_t> file = fileBytes(modulePath);
    const ByteView view{file.data(), file.size()};
#ifdef _WIN32
    if (!isElf(view)) {
        return resourceBytes(modulePath);
    }
#endif
    const ByteView section = elfSection(view, ".pipl");
    // The file buffer ends with this function, so the section's bytes are returned as a vector of
    // their own.
    return std::vector<std::uint8_t>(section.data, section.data + section.size);
}

}  // namespace host
}  // namespace zqf
