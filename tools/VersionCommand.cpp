/*
 * Prints the tool's version, then one line per module short name, each from a session opened just
 * for that line.
 */
#include "VersionCommand.h"

#include "EffectSession.h"
#include "ModulePath.h"

#include <cstdio>

namespace zqf {
namespace tool {

const char* const kToolVersion = "1.0.0";

// The word's fields from the top: version, subversion, fix level, stage, build.
std::string effectVersionText(unsigned long word) {
    // The stage field is two bits wide, so its mask keeps the index within these four names:
    // 0x180601 has stage 3 and reads "3.0.0 release build 1".
    const char* const stages[] = {"develop", "alpha", "beta", "release"};
    char text[96];
    std::snprintf(text, sizeof text, "%lu.%lu.%lu %s build %lu (0x%lx)", (word >> 19) & 0x1FFF,
                  (word >> 15) & 0xF, (word >> 11) & 0xF, stages[(word >> 9) & 0x3], word & 0x1FF,
                  word);
    return text;
}

int runVersion(std::ostream& out) {
    out << "zqf-host " << kToolVersion << "\n";
    for (const std::string& name : moduleShortNames()) {
        // The session lives for one pass of the loop, so a module that fails to load leaves the
        // earlier lines already written.
        const EffectSession session(name);
        out << name << ": " << session.module().propertyList().name << " "
            << effectVersionText(session.globalSetupAnswer().myVersion) << ", "
            << resolveModulePath(name) << "\n";
    }
    return 0;
}

}  // namespace tool
}  // namespace zqf
