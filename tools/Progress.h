// Feedback on standard error: a line per written file, saying its path, its size and how long
// it took, and for a sequence a bar redrawn in place on a terminal, or one such line per frame
// otherwise, so logs stay readable.
#pragma once

#include <cstdio>
#include <string>

namespace zqf {
namespace tool {

// "wrote PATH (SIZE, SECONDS s)": the file as it now is on disk.
std::string writtenLine(const std::string& path, double seconds);

class Progress {
public:
    // A null stream says nothing at all (--quiet).
    Progress(std::FILE* stream, long long total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Frame number `done` of the total (1-based) has been written to `file`.
    void frameDone(long long done, const std::string& file, double seconds);
    // Frame number `done` failed for the reason given, and the sequence goes on.
    void frameFailed(long long done, const std::string& reason);

private:
    void endBar();

    std::FILE* stream_;
    long long total_;
    bool terminal_;
    bool drawn_ = false;
};

}  // namespace tool
}  // namespace zqf
