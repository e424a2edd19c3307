// A worker thread the system refuses to start. In a child process the address-space limit is set
// so that no worker stack fits, or exactly one: the render must end with PF_Err_OUT_OF_MEMORY,
// with every parameter checked back in, the started worker's band done, and no thread left.
#include "FaultSupport.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using zqf::faults::ModuleFile;
using zqf::host::Host;
using zqf::host::Module;
using zqf::host::World;

// Worker stacks larger than any the C library has cached from earlier tests, so each start
// really maps a new stack and meets the limit.
constexpr std::size_t kStack = std::size_t(64) << 20;
// Room for the small allocations a render makes besides the stacks.
constexpr std::size_t kSlack = std::size_t(8) << 20;
constexpr int kWidth = 4;
// Two rows for each worker of a render, eight at least: with fewer rows than workers the first
// bands are empty, and the worker that started would have nothing to render.
const int kHeight = std::max(8, 2 * static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));

// What the child saw, sent back through a pipe.
struct Outcome {
    int setupError;  // an errno of preparing the child, 0 when all went well
    PF_Err result;
    int checkedIn;  // check-ins in id order 0, 1, 2, ...
    int checkedOut;
    int renderedRows;   // leading rows rendered, as an ordinary render writes them
    int untouchedRows;  // rows still as handed over
    int threadsAfter;   // threads of the child when the command had returned
};

long addressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    statm >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

int threadCount() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') ++count;
        }
        closedir(dir);
    }
    return count;
}

Outcome renderUnderLimit(const Module& module, std::size_t room) {
    Outcome outcome{};
    Host host(module);
    World in(kWidth, kHeight, 32), out(kWidth, kHeight, 32), expected(kWidth, kHeight, 32);
    zqf::faults::fillVaried(in, 11);
    zqf::faults::fillBytes(out, 0xEE);
    if (host.setUp() != PF_Err_NONE || host.renderFrame(in, expected, 32) != PF_Err_NONE) {
        outcome.setupError = -1;
        return outcome;
    }
    const std::size_t checkinsBefore = host.log().checkedIn.size();
    const std::size_t checkoutsBefore = host.log().checkedOut.size();

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    outcome.setupError = pthread_attr_setstacksize(&attr, kStack);
    if (!outcome.setupError) outcome.setupError = pthread_setattr_default_np(&attr);
    pthread_attr_destroy(&attr);
    if (outcome.setupError) return outcome;

    const rlimit limited = {static_cast<rlim_t>(addressSpaceInUse()) + room, RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limited) != 0) {
        outcome.setupError = errno;
        return outcome;
    }
    outcome.result = host.renderFrame(in, out, 32);
    const rlimit unlimited = {RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &unlimited);
    outcome.threadsAfter = threadCount();

    const std::vector<int>& checkins = host.log().checkedIn;
    for (std::size_t i = checkinsBefore; i < checkins.size(); ++i) {
        if (checkins[i] == static_cast<int>(i - checkinsBefore)) ++outcome.checkedIn;
    }
    outcome.checkedOut = static_cast<int>(host.log().checkedOut.size() - checkoutsBefore);
    World untouched(kWidth, kHeight, 32);
    zqf::faults::fillBytes(untouched, 0xEE);
    int y = 0;
    while (y < kHeight && zqf::faults::sameRow(out, expected, y, kWidth)) ++y;
    outcome.renderedRows = y;
    while (y < kHeight && zqf::faults::sameRow(out, untouched, y, kWidth)) ++y;
    outcome.untouchedRows = y - outcome.renderedRows;
    return outcome;
}

// Runs the render in a child, so the limit and the stack setting stay there.
Outcome inChild(const Module& module, std::size_t room) {
    int fds[2];
    if (pipe(fds) != 0) ADD_FAILURE() << "pipe: " << std::strerror(errno);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const Outcome outcome = renderUnderLimit(module, room);
        const bool sent = write(fds[1], &outcome, sizeof outcome) == sizeof outcome;
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    Outcome outcome{};
    const ssize_t got = read(fds[0], &outcome, sizeof outcome);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with " << status;
    EXPECT_EQ(got, static_cast<ssize_t>(sizeof outcome));
    return outcome;
}

class FaultWorkerStart : public ::testing::TestWithParam<ModuleFile> {
protected:
    Module module_{GetParam().path};
};

TEST_P(FaultWorkerStart, NoWorkerStartsAndNothingIsRendered) {
    const Outcome o = inChild(module_, kSlack);
    ASSERT_EQ(o.setupError, 0);
    EXPECT_EQ(o.result, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(o.checkedOut, GetParam().numParams);
    EXPECT_EQ(o.checkedIn, GetParam().numParams);
    EXPECT_EQ(o.renderedRows, 0);
    EXPECT_EQ(o.untouchedRows, kHeight);
    EXPECT_EQ(o.threadsAfter, 1);
}

TEST_P(FaultWorkerStart, TheWorkerThatStartedFinishesItsBandFirst) {
    if (sysconf(_SC_NPROCESSORS_ONLN) < 2) {
        GTEST_SKIP() << "one processor: a render has one worker only";
    }
    const Outcome o = inChild(module_, kStack + kSlack);
    ASSERT_EQ(o.setupError, 0);
    EXPECT_EQ(o.result, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(o.checkedOut, GetParam().numParams);
    EXPECT_EQ(o.checkedIn, GetParam().numParams);
    // The first band is whole, the rest untouched.
    EXPECT_GT(o.renderedRows, 0);
    EXPECT_LT(o.renderedRows, kHeight);
    EXPECT_EQ(o.renderedRows + o.untouchedRows, kHeight);
    EXPECT_EQ(o.threadsAfter, 1);
}

INSTANTIATE_TEST_SUITE_P(BothModules, FaultWorkerStart,
                         ::testing::ValuesIn(zqf::faults::moduleFiles()), zqf::faults::moduleName);

}  // namespace
