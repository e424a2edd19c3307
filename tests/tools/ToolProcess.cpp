/*
 * Spawns the executable with standard output and error sent to two hidden files in a scratch
 * folder, waits for its end and gathers the result into a ToolRun. startTool and finishTool are
 * tied together only by the process id and those file names, so both need the same ScratchDir, and
 * one folder serves one running process at a time.
 */
#include "ToolProcess.h"

#include <OpenImageIO/filesystem.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <stdexcept>

extern char** environ;

namespace zqf {
namespace tooltest {

ScratchDir::ScratchDir() {
    std::string pattern = OIIO::Filesystem::temp_directory_path() + "/zqf-host-test-XXXXXX";
    // mkdtemp replaces the six X's in place, so the string is the folder's real path only after it
    // succeeds.
    if (mkdtemp(&pattern[0]) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
}

ScratchDir::~ScratchDir() { OIIO::Filesystem::remove_all(dir_); }

bool ScratchDir::exists(const std::string& name) const {
    return OIIO::Filesystem::exists(path(name));
}

std::vector<std::string> ScratchDir::names() const {
    std::vector<std::string> entries;
    OIIO::Filesystem::get_directory_entries(dir_, entries);
    for (std::string& entry : entries) entry = OIIO::Filesystem::filename(entry);
    return entries;
}

int startTool(const std::vector<std::string>& args, const ScratchDir& scratch) {
    const std::string outPath = scratch.path(".stdout");
    const std::string errPath = scratch.path(".stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<std::string> argv = {ZQF_HOST_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    // These point into the strings of argv, which must not change until posix_spawn returns; the
    // closing null ends the list.
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(&arg[0]);
    pointers.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " ZQF_HOST_EXECUTABLE);
    return pid;
}

ToolRun finishTool(int pid, const ScratchDir& scratch) {
    const std::string outPath = scratch.path(".stdout");
    const std::string errPath = scratch.path(".stderr");
    int wstatus = 0;
    struct rusage usage;
    // Blocks until this child ends, and reports the resource use of that child alone. It also
    // reaps the child, so an id can be finished only once.
    if (wait4(pid, &wstatus, 0, &usage) != pid) throw std::runtime_error("wait4 failed");
    ToolRun run;
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    run.peakKilobytes = usage.ru_maxrss;
    OIIO::Filesystem::read_text_file(outPath, run.out);
    OIIO::Filesystem::read_text_file(errPath, run.err);
    // Removed so that names() afterwards does not list the captures.
    OIIO::Filesystem::remove(outPath);
    OIIO::Filesystem::remove(errPath);
    return run;
}

ToolRun runTool(const std::vector<std::string>& args, const ScratchDir& scratch) {
    return finishTool(startTool(args, scratch), scratch);
}

}  // namespace tooltest
}  // namespace zqf
