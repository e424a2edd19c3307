/*
 * Gives a module file a randomly named directory of its own under the system's temporary
 * directory, and later deletes that directory with everything in it.
 */
#include "PrivateCopy.h"

#include "HostError.h"

#include <filesystem>
#include <random>

namespace zqf {
namespace host {

namespace fs = std::filesystem;

std::string makePrivateCopy(const std::string& path) {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) {
        throw HostError("no temporary directory for a private copy: " + error.message());
    }
    std::random_device random;
    // A name taken by another process is simply tried again with a new one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path dir = base / ("zqf-module-" + std::to_string(random()));
        // False without an error means the directory already exists, so only that case goes round
        // again; a real error ends the search.
        if (!fs::create_directory(dir, error)) {
            if (error) {
                throw HostError("cannot make " + dir.string() + ": " + error.message());
            }
            continue;
        }
        const fs::path copy = dir / fs::path(path).filename();
        if (!fs::copy_file(path, copy, error)) {
            fs::remove_all(dir, error);
            throw HostError("cannot copy to " + copy.string());
        }
        return copy.string();
    }
    throw HostError("no free name for a private copy in " + base.string());
}

void removePrivateCopy(const std::string& copyPath) noexcept {
    std::error_code ignored;
    // Deletes the parent directory of whatever path it gets, so pass only a path that
    // makePrivateCopy returned.
    fs::remove_all(fs::path(copyPath).parent_path(), ignored);
}

}  // namespace host
}  // namespace zqf
