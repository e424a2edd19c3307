// The emulated host's Windows path refuses a module file before running any of it: the file must
// open as a module and carry resource PIPL 16000 in language 1033.
#include "HostError.h"
#include "Module.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string refusal(const std::string& path) {
    try {
        zqf::host::Module module(path);
    } catch (const zqf::host::HostError& error) {
        return error.what();
    }
    return "accepted";
}

struct Refusal {
    const char* what;
    std::string path;
    const char* reason;
};

std::string textFile() {
    const std::string path = "host_windows_refusal_text.aex";
    std::ofstream(path, std::ios::binary) << "not a module";
    return path;
}

TEST(HostWindowsRefusal, NamesTheFileAndWhatIsWrong) {
    const Refusal cases[] = {
        {"no file", "no_such_module.aex", "cannot open the file"},
        {"not a module", textFile(), "cannot open as a module"},
        {"no property list", FAULTY_MODULE, "no resource PIPL 16000"},
    };
    for (const Refusal& c : cases) {
        const std::string message = refusal(c.path);
        EXPECT_EQ(message.find(c.path), 0u) << c.what << ": " << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
    }
    std::remove(cases[1].path.c_str());
}

}  // namespace
