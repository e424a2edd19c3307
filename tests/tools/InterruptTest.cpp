// Ctrl-C and SIGTERM in the middle of a sequence: the temporary file being written is removed,
// the status is 128 plus the signal's number, and every existing OUTPUT not yet rendered, the
// interrupted frame's included, is as it was.
#include "TestImages.h"
#include "ToolProcess.h"

#include <OpenImageIO/filesystem.h>
#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <thread>

namespace zqf {
namespace tooltest {
namespace {

const int kFrames = 40;

std::string frameFile(const std::string& stem, int frame) {
    char name[64];
    std::snprintf(name, sizeof name, "%s.%04d.exr", stem.c_str(), frame);
    return name;
}

// The hidden temporary file of an output, if one is in the folder: ".out.0007.exr.tmp123".
std::string temporaryIn(const ScratchDir& scratch) {
    for (const std::string& name : scratch.names())
        if (name.rfind(".out.", 0) == 0 && name.find(".tmp") != std::string::npos) return name;
    return "";
}

class InterruptTest : public ::testing::TestWithParam<int> {};

TEST_P(InterruptTest, TheTemporaryFileIsRemovedAndExistingOutputsStay) {
    const int signal = GetParam();
    ScratchDir scratch;
    std::vector<double> samples;
    for (int i = 0; i < 256 * 256; ++i) samples.insert(samples.end(), {2.0, 1.0, 0.5, 1.0});
    writeTestImage(scratch.path("in.exr"), {256, 256, 4, OIIO::TypeDesc::FLOAT, samples});
    const TestImage old{1, 1, 3, OIIO::TypeDesc::HALF, {7.0, 7.0, 7.0}};
    for (int frame = 1; frame <= kFrames; ++frame) {
        // Every frame reads the same file.
        ASSERT_EQ(
            link(scratch.path("in.exr").c_str(), scratch.path(frameFile("in", frame)).c_str()), 0);
        writeTestImage(scratch.path(frameFile("out", frame)), old);
    }
    const int pid = startTool({"render", "clamp", scratch.path("in.####.exr"),
                               scratch.path("out.####.exr"), "--frames", "1-40"},
                              scratch);
    // Stopped while a temporary file exists, the process cannot rename it before the signal,
    // however the scheduler runs it: the signal comes mid-write, not by timing.
    std::string temporary;
    while (temporary.empty()) {
        temporary = temporaryIn(scratch);
        if (temporary.empty()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        kill(pid, SIGSTOP);
        int stopped = 0;
        ASSERT_EQ(waitpid(pid, &stopped, WUNTRACED), pid);
        ASSERT_TRUE(WIFSTOPPED(stopped));
        if (!scratch.exists(temporary)) {
            temporary.clear();
            kill(pid, SIGCONT);
        }
    }
    kill(pid, signal);
    kill(pid, SIGCONT);
    const ToolRun run = finishTool(pid, scratch);
    EXPECT_EQ(run.status, 128 + signal) << run.err;
    EXPECT_EQ(temporaryIn(scratch), "");
    // ".out.0007.exr.tmp123": the interrupted frame and every later one are untouched.
    const int interrupted = std::stoi(temporary.substr(5, 4));
    for (int frame = interrupted; frame <= kFrames; ++frame)
        EXPECT_EQ(readTestImage(scratch.path(frameFile("out", frame))).samples, old.samples)
            << "frame " << frame;
    for (int frame = 1; frame < interrupted; ++frame)
        EXPECT_EQ(readTestImage(scratch.path(frameFile("out", frame))).width, 256)
            << "frame " << frame;
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptTest, ::testing::Values(SIGINT, SIGTERM));

}  // namespace
}  // namespace tooltest
}  // namespace zqf
