// Progress through a sequence on standard error: a bar redrawn in place on a terminal, and one
// line per frame otherwise, so logs stay readable.
#pragma once

#include <cstdio>
#include <string>

namespace zqf {
namespace tool {

class Progress {
public:
    Progress(std::FILE* stream, long long total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Frame number `done` of the total (1-based) has been written to `file`.
    void frameDone(long long done, const std::string& file);

private:
    std::FILE* stream_;
    long long total_;
    bool terminal_;
    bool drawn_ = false;
};

}  // namespace tool
}  // namespace zqf
