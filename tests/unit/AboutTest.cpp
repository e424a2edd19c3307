// About against a host whose sprintf fails: the emulated host's sprintf cannot be made to fail, so
// this drives the handler directly with a suite of its own.
#include "Effect.h"
#include "Handlers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zqf {
namespace effect {
const TableString strings[StrID_NUMTYPES] = {{StrID_NONE, ""},
                                             {StrID_Name, "Name"},
                                             {StrID_Description, "Description"},
                                             {StrID_AllDependencies, ""}};
}  // namespace effect

namespace {

int failingSprintf(A_char*, const A_char*, ...) { return -1; }

int acquired = 0;
int released = 0;
PF_ANSICallbacksSuite1 ansiSuite;

SPErr acquireSuite(const char*, A_long, const void** suite) {
    ++acquired;
    *suite = &ansiSuite;
    return kSPNoError;
}

SPErr releaseSuite(const char*, A_long) {
    ++released;
    return kSPNoError;
}

TEST(About, AFailingSprintfIsReportedNotAnswered) {
    std::memset(&ansiSuite, 0, sizeof ansiSuite);
    ansiSuite.sprintf = failingSprintf;
    SPBasicSuite basic;
    std::memset(&basic, 0, sizeof basic);
    basic.AcquireSuite = acquireSuite;
    basic.ReleaseSuite = releaseSuite;
    PF_InData in;
    std::memset(&in, 0, sizeof in);
    in.pica_basicP = &basic;
    PF_OutData out;
    std::memset(&out, 0, sizeof out);

    EXPECT_EQ(About(&in, &out), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(acquired, 1);
    EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace zqf
