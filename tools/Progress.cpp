#include "Progress.h"

#include <unistd.h>

namespace zqf {
namespace tool {

namespace {

const int kBarWidth = 30;

}  // namespace

Progress::Progress(std::FILE* stream, long long total)
    : stream_(stream), total_(total), terminal_(isatty(fileno(stream)) == 1) {}

// The bar's line is ended, so whatever follows (a message, the shell's prompt) starts afresh.
Progress::~Progress() {
    if (drawn_) std::fputc('\n', stream_);
}

void Progress::frameDone(long long done, const std::string& file) {
    if (!terminal_) {
        std::fprintf(stream_, "frame %lld/%lld: %s\n", done, total_, file.c_str());
        std::fflush(stream_);
        return;
    }
    const int filled = static_cast<int>(kBarWidth * done / total_);
    std::fprintf(stream_, "\r[%s%s] %lld/%lld %s\033[K", std::string(filled, '#').c_str(),
                 std::string(kBarWidth - filled, ' ').c_str(), done, total_, file.c_str());
    std::fflush(stream_);
    drawn_ = true;
}

}  // namespace tool
}  // namespace zqf
