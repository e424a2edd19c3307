// Runs zqf-host as a process in a scratch folder of its own and captures what it says.
#pragma once

#include <string>
#include <vector>

namespace zqf {
namespace tooltest {

struct ToolRun {
    int status = -1;  // exit status; -1 if it did not exit normally
    std::string out;
    std::string err;
    long peakKilobytes = 0;  // the process's peak resident memory
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    bool exists(const std::string& name) const;
    // Every name in the folder, for checking that no temporary file was left.
    std::vector<std::string> names() const;

private:
    std::string dir_;
};

// zqf-host with these arguments, its output captured through files in `scratch`.
ToolRun runTool(const std::vector<std::string>& args, const ScratchDir& scratch);

// The same in two steps, for a test that acts on the process while it runs: the process id, and
// its end once it has exited.
int startTool(const std::vector<std::string>& args, const ScratchDir& scratch);
ToolRun finishTool(int pid, const ScratchDir& scratch);

}  // namespace tooltest
}  // namespace zqf
