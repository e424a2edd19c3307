#include "EffectSession.h"
#include "ToolError.h"

#include <gtest/gtest.h>

namespace zqf {
namespace tool {
namespace {

// A render the module fails is reported with the host's PF_Err number and what was rendered.
TEST(EffectSessionTest, RenderErrorsNameTheFileAndThePfErr) {
    EffectSession session(ZQF_CLAMP_MODULE);
    session.host().faults_.outputError = PF_Err_OUT_OF_MEMORY;
    host::World input(2, 2, 8);
    host::World output(2, 2, 8);
    try {
        session.render(input, output, "in.png");
        FAIL() << "no Failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()), "render of in.png failed with PF_Err 4");
    }
}

TEST(EffectSessionTest, AFileThatIsNoModuleIsAFailureNamingIt) {
    try {
        EffectSession session("/nonexistent/zqf_nothing.so");
        FAIL() << "no Failure";
    } catch (const Failure& failure) {
        EXPECT_NE(
            std::string(failure.what()).find("cannot load module /nonexistent/zqf_nothing.so"),
            std::string::npos)
            << failure.what();
    }
}

}  // namespace
}  // namespace tool
}  // namespace zqf
