// Command lines zqf-host must refuse, each checked the same way: its exit status, the whole of what
// it says on standard error, and no output file left behind.
#pragma once

#include "ToolProcess.h"

#include <map>
#include <string>
#include <vector>

namespace zqf {
namespace tooltest {

struct RefusalCase {
    // Arguments; one that names a file of `files` stands for that file in the scratch folder, and
    // "SCRATCH/" at the start of one for the scratch folder itself.
    std::vector<std::string> args;
    int status;
    // The whole of standard error after "zqf-host: ", a pattern; "SCRATCH/" in it stands for the
    // scratch folder.
    std::string message;
};

// Runs every case in scratch; `output` is the file no case may leave behind.
void expectRefusals(const ScratchDir& scratch, const std::vector<RefusalCase>& cases,
                    const std::map<std::string, std::string>& files, const std::string& output);

}  // namespace tooltest
}  // namespace zqf
