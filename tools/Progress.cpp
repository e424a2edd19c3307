/*
 * Reports finished and failed frames, choosing once, at construction, between a redrawn bar and
 * plain lines. drawn_ records that the cursor still sits on an unfinished bar line, which endBar
 * closes before a failure message and on destruction.
 */
#include "Progress.h"

#include <OpenImageIO/filesystem.h>

#include <unistd.h>
#include <cstdint>

namespace zqf {
namespace tool {

namespace {

const int kBarWidth = 30;

std::string sizeText(std::uint64_t bytes) {
    const char* const units[] = {"B", "kB", "MB", "GB", "TB"};
    double size = static_cast<double>(bytes);
    int unit = 0;
    // Steps of 1000, not 1024: 1536000 bytes become "1.5 MB". The limit on unit keeps larger sizes
    // in TB, the last entry of the array.
    while (size >= 1000.0 && unit < 4) {
        size /= 1000.0;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", size, units[unit]);
    return text;
}

}  // namespace

std::string writtenLine(const std::string& path, double seconds) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s", seconds);
    return "wrote " + path + " (" + sizeText(OIIO::Filesystem::file_size(path)) + ", " + time + ")";
}

Progress::Progress(std::FILE* stream, long long total)
    : stream_(stream), total_(total), terminal_(stream && isatty(fileno(stream)) == 1) {}

// The bar's line is ended, so whatever follows (a message, the shell's prompt) starts afresh.
Progress::~Progress() { endBar(); }

void Progress::endBar() {
    if (drawn_) std::fputc('\n', stream_);
    drawn_ = false;
}

void Progress::frameDone(long long done, const std::string& file, double seconds) {
    if (stream_ == nullptr) return;
    if (!terminal_) {
        std::fprintf(stream_, "frame %lld/%lld: %s\n", done, total_,
                     writtenLine(file, seconds).c_str());
        std::fflush(stream_);
        return;
    }
    // Multiplied before dividing to keep the fraction: 5 of 12 gives 150 / 12 = 12 marks. total_
    // must not be 0, and done must not exceed it, or the padding width turns negative.
    const int filled = static_cast<int>(kBarWidth * done / total_);
    // The carriage return draws over the old bar, and the closing escape clears what a longer
    // previous line left behind.
    std::fprintf(stream_, "\r[%s%s] %lld/%lld %s\033[K", std::string(filled, '#').c_str(),
                 std::string(kBarWidth - filled, ' ').c_str(), done, total_,
                 writtenLine(file, seconds).c_str());
    std::fflush(stream_);
    drawn_ = true;
}

// Said even when quiet: a failure is never silent.
void Progress::frameFailed(long long done, const std::string& reason) {
    endBar();
    std::fprintf(stderr, "frame %lld/%lld failed: zqf-host: %s\n", done, total_, reason.c_str());
    std::fflush(stderr);
}

}  // namespace tool
}  // namespace zqf
