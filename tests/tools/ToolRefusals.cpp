/*
 * Expands the placeholders in each case's arguments and message, runs the tool and compares its
 * status and standard error with the case. The cases share one folder that is not emptied between
 * them, so an output file left by one also fails those after it.
 */
#include "ToolRefusals.h"

#include <gtest/gtest.h>

#include <regex>

namespace zqf {
namespace tooltest {

namespace {

const std::string kScratch = "SCRATCH/";

}  // namespace

void expectRefusals(const ScratchDir& scratch, const std::vector<RefusalCase>& cases,
                    const std::map<std::string, std::string>& files, const std::string& output) {
    const std::string dir = scratch.path("");
    for (const RefusalCase& c : cases) {
        std::vector<std::string> args;
        for (const std::string& arg : c.args) {
            const auto file = files.find(arg);
            // A key of `files` must match the whole argument and is tried before the prefix.
            if (file != files.end()) {
                args.push_back(scratch.path(file->second));
            } else if (arg.rfind(kScratch, 0) == 0) {
                args.push_back(dir + arg.substr(kScratch.size()));
            } else {
                args.push_back(arg);
            }
        }
        std::string pattern = c.message;
        for (std::size_t at = pattern.find(kScratch); at != std::string::npos;
             at = pattern.find(kScratch)) {
            // `dir` ends in a slash, as "SCRATCH/" does, so "SCRATCH/a.exr" becomes the folder's
            // path followed by "/a.exr".
            pattern.replace(at, kScratch.size(), dir);
        }
        const ToolRun run = runTool(args, scratch);
        const std::string line = ::testing::PrintToString(c.args);
        EXPECT_EQ(run.status, c.status) << line << "\n" << run.err;
        EXPECT_TRUE(std::regex_match(run.err, std::regex("zqf-host: " + pattern + "\n")))
            << line << "\nsaid: " << run.err;
        EXPECT_FALSE(scratch.exists(output)) << line;
    }
}

}  // namespace tooltest
}  // namespace zqf
