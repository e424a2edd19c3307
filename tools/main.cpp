// zqf-host: the command-line host. Reports every early end on standard error with the exit
// status that says whose it was (ToolError.h).
#include "CommandLine.h"
#include "CurveCommand.h"
#include "HelpText.h"
#include "InfoCommand.h"
#include "InterruptGuard.h"
#include "RenderCommand.h"
#include "ToolError.h"
#include "VersionCommand.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace zqf::tool;

bool asksForHelp(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--help") != args.end() ||
           std::find(args.begin(), args.end(), "-h") != args.end();
}

int runCommand(const std::string& command, const std::vector<std::string>& args) {
    // The help lookup is also the test for a known command, so an unknown one is refused even when
    // --help follows it.
    const char* help = commandHelp(command);
    if (help == nullptr)
        throw Refusal("unknown command \"" + command + "\"; the commands are info, render, curve");
    // Help is answered before the options are parsed, so "render --help" works without the
    // arguments render needs.
    if (asksForHelp(args)) {
        std::cout << help;
        return 0;
    }
    if (command == "info") return runInfo(parseInfoOptions(args), std::cout);
    if (command == "render") return runRender(parseRenderOptions(args));
    // Whatever command has help but no line above ends up here, so a new command needs its own
    // test before this one.
    return runCurve(parseCurveOptions(args));
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << kMainHelp;
        // Running with no arguments counts as a mistake: the help goes to standard error with
        // status 2, while help that was asked for goes to standard output with 0.
        return kExitRefused;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        std::cout << kMainHelp;
        return 0;
    }
    // Refusal and Failure both derive from std::exception, so their handlers must stay ahead of
    // the general one; otherwise a refusal would exit with 1 instead of 2.
    try {
        installInterruptHandlers();
        if (args[0] == "--version") return runVersion(std::cout);
        return runCommand(args[0], std::vector<std::string>(args.begin() + 1, args.end()));
    } catch (const Refusal& refusal) {
        std::cerr << "zqf-host: " << refusal.what() << "\n";
        return kExitRefused;
    } catch (const Failure& failure) {
        std::cerr << "zqf-host: " << failure.what() << "\n";
        return kExitFailure;
    } catch (const std::exception& error) {
        // Out of memory for a huge image, or a thread the system would not start.
        std::cerr << "zqf-host: " << error.what() << "\n";
        return kExitFailure;
    }
}
