/*
 * Turns the argument lists of the info, render and curve commands into option structs, or throws a
 * Refusal that says what would have been accepted. Arguments are first split into positionals and
 * name/value pairs, with the known names supplied by the command's parser. That parser then checks
 * the positional count, converts values one at a time in the order given, and last runs the checks
 * that compare options with each other. Those come after the loop because options may stand in any
 * order, so a conflict shows only once the whole line has been read.
 */
#include "CommandLine.h"

#include "FramePattern.h"
#include "ToolError.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

namespace zqf {
namespace tool {

namespace {

// Options stay in command-line order with repeats kept, so the parsers decide what a repeat means:
// a later --depth replaces an earlier one, while --set accumulates.
struct SplitArguments {
    std::vector<std::string> positionals;
    std::vector<std::pair<std::string, std::string>> options;  // name, value ("" for a flag)
};

// Options may stand anywhere among the positional arguments, as "--name value" or
// "--name=value"; a lone "-" is positional.
SplitArguments splitArguments(const std::string& command, const std::vector<std::string>& args,
                              const std::set<std::string>& valued,
                              const std::set<std::string>& flags) {
    SplitArguments split;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The size test also keeps an empty argument positional and makes arg[0] valid to read. A
        // positional such as "-5" would be taken for an option and refused.
        if (arg.size() < 2 || arg[0] != '-') {
            split.positionals.push_back(arg);
            continue;
        }
        // Splitting at the first '=' leaves later ones in the value: "--set=a=b" becomes the name
        // "--set" and the value "a=b". Without an '=', find gives npos and substr(0, npos) is the
        // whole argument.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (valued.count(name)) {
            if (equals != std::string::npos) {
                split.options.emplace_back(name, arg.substr(equals + 1));
            } else if (i + 1 < args.size()) {
                // The next argument is consumed whatever it looks like, so "--frames -2-5" can
                // pass a negative frame. The increment keeps the loop from reading the value again
                // as an argument of its own.
                split.options.emplace_back(name, args[++i]);
            } else {
                throw Refusal(command + ": " + name + " needs a value");
            }
        } else if (flags.count(arg)) {
            // Flags are looked up by the whole argument, not by the part before '=', so "--json=1"
            // is refused as unknown instead of having its value dropped.
            split.options.emplace_back(arg, "");
        } else {
            throw Refusal(command + ": unknown option " + arg + " (see zqf-host " + command +
                          " --help)");
        }
    }
    return split;
}

void expectPositionals(const std::string& command, const SplitArguments& split, std::size_t count,
                       const std::string& names) {
    if (split.positionals.size() != count)
        throw Refusal(command + " takes " + names + " (see zqf-host " + command + " --help)");
}

// Accepts text that strtol reads to its end and whose value lies within plus or minus 2147483647,
// so callers can narrow it to a 32-bit int. errno is cleared first because strtol sets it on
// overflow but does not reset it on success. Empty text needs its own test: strtol would stop at
// once, on the terminator, and look like a complete read of 0. value may be overwritten even when
// the result is false.
bool parseWholeLong(const std::string& text, long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return *end == '\0' && errno != ERANGE && value >= -2147483647L && value <= 2147483647L;
}

// Compares whole strings, so "08" and "16 " are refused and atoi sees nothing but the three known
// texts.
int parseDepth(const std::string& text) {
    if (text == "8" || text == "16" || text == "32") return std::atoi(text.c_str());
    throw Refusal("--depth must be 8, 16 or 32, not \"" + text + "\"");
}

// Checks the number both as a double and as a float: 1e39 is a finite double but too large for a
// float, so it is refused. Writing the lower bound as !(range > 0.0) also turns away NaN, for
// which range <= 0.0 would be false.
double parseRange(const std::string& text) {
    char* end = nullptr;
    const double range = std::strtod(text.c_str(), &end);
    // The ramp is made of floats, so the range must be one too.
    if (text.empty() || *end != '\0' || !std::isfinite(static_cast<float>(range)) || !(range > 0.0))
        throw Refusal("--range must be a finite number above 0, not \"" + text + "\"");
    return range;
}

// Both ends are allowed. The negated form of the range test matters for "nan", which strtod
// accepts: every comparison with NaN is false, so the negation refuses it.
double parseMix(const std::string& text) {
    char* end = nullptr;
    const double mix = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(mix >= 0.0 && mix <= 1.0))
        throw Refusal("--mix must be a number from 0 (the input) to 1 (the effect), not \"" + text +
                      "\"");
    return mix;
}

// A trailing dot is refused, so "diffuse" passes and "diffuse." does not; the name is otherwise
// returned as typed.
std::string parseLayer(const std::string& text) {
    if (text.empty() || text.back() == '.')
        throw Refusal("--layer needs a layer's name, such as diffuse, not \"" + text + "\"");
    return text;
}

// NAME or NAME:LEVEL, as OpenImageIO's writers take it; the writer itself judges the name.
std::string parseCompression(const std::string& text) {
    // The level is parsed just to validate it and the text is returned whole. "dwab:300" passes;
    // ":300" fails for its missing name, "zip:" because parseWholeLong refuses empty text, and
    // "a:b:3" because "b:3" is no number.
    const std::size_t colon = text.find(':');
    long level = 0;
    if (text.empty() || colon == 0 ||
        (colon != std::string::npos && !parseWholeLong(text.substr(colon + 1), level)))
        throw Refusal("--compression must be NAME or NAME:LEVEL (such as zip, dwab:300), not \"" +
                      text + "\"");
    return text;
}

// --api and --bundle, wherever they stand; false for any other option.
bool takeEditionOption(const std::pair<std::string, std::string>& option, EditionChoice& edition) {
    // The return value tells a caller whether the option was consumed. parseInfoOptions relies on
    // it to recognise --json, while the render and curve parsers ignore it and offer every option
    // here after their own tests.
    if (option.first == "--api") {
        if (option.second == "ae") {
            edition.api = Api::kAe;
        } else if (option.second == "ofx") {
            edition.api = Api::kOfx;
        } else {
            throw Refusal("--api must be ae or ofx, not \"" + option.second + "\"");
        }
        return true;
    }
    if (option.first == "--bundle") {
        // Refusing an empty path keeps "" free to mean that no bundle was named, which
        // checkEdition depends on.
        if (option.second.empty()) throw Refusal("--bundle needs the path of an OFX bundle");
        edition.bundle = option.second;
        return true;
    }
    return false;
}

// An AE module is no bundle's: a --bundle beside --api ae would be ignored without a word.
void checkEdition(const EditionChoice& edition) {
    // The api starts as kAe, so --bundle without any --api is refused here too.
    if (edition.api == Api::kAe && !edition.bundle.empty())
        throw Refusal("--bundle is for --api ofx; the AE edition's MODULE is a module file");
}

// The module has no parameters for them, and a host application mixes and masks effects its own
// way: quietly rendering the whole effect instead would not be what was asked.
void checkCompositing(const RenderOptions& options) {
    // mixed is tested rather than the value of mix, so even "--mix 1", which equals the default,
    // is refused for the AE module.
    if (options.edition.api == Api::kAe &&
        (options.mixed || !options.mask.empty() || options.invertMask))
        throw Refusal(
            "--mix, --mask and --invert-mask are for --api ofx; the AE module has no "
            "mix or mask");
    if (options.invertMask && options.mask.empty())
        throw Refusal("--invert-mask needs --mask FILE");
}

void checkSequenceName(const std::string& role, const std::string& name) {
    // Exactly one pattern passes. The message for none speaks of both names and the one for
    // several uses role, to say which name is at fault.
    const int patterns = framePatternCount(name);
    if (patterns == 0)
        throw Refusal("--frames needs a frame pattern (#, @ or %04d) in both INPUT and OUTPUT");
    if (patterns > 1)
        throw Refusal(role + " \"" + name +
                      "\" holds more than one frame pattern; write \\#, \\@ or \\% for a "
                      "character meant literally");
}

// Without --frames a pattern character would silently become part of the file's name.
void checkSingleName(const std::string& role, const std::string& name) {
    if (hasFramePattern(name))
        throw Refusal(role + " \"" + name +
                      "\" holds a frame pattern: give --frames to render a sequence, or write "
                      "\\#, \\@ or \\% for a character meant literally");
}

}  // namespace

FrameRange parseFrameRange(const std::string& text) {
    // The dash between the numbers is the first one after the first character, which may be a
    // minus sign: "-2-5" is -2 to 5. Without one, the text is a single frame.
    const std::size_t dash = text.find('-', 1);
    FrameRange range;
    long first = 0;
    long last = 0;
    const bool single = dash == std::string::npos && parseWholeLong(text, first);
    if (single) last = first;
    // The order of these tests matters: substr(dash + 1) is reached only when a dash was found.
    // "5-" is refused by the empty second number and "5-3" by first > last; equal ends are
    // allowed.
    if (!single && (dash == std::string::npos || !parseWholeLong(text.substr(0, dash), first) ||
                    !parseWholeLong(text.substr(dash + 1), last) || first > last))
        throw Refusal("--frames must be FRAME or FIRST-LAST with FIRST not above LAST, not \"" +
                      text + "\"");
    // The casts lose nothing because parseWholeLong has already limited both numbers to the range
    // of a 32-bit int.
    range.first = static_cast<int>(first);
    range.last = static_cast<int>(last);
    return range;
}

// Splits the value part at its commas and keeps the pieces as text, since what a value may be
// depends on the parameter, which is not known until runCurve has opened the effect.
Sweep parseSweep(const std::string& text) {
    const Setting setting = parseSetting(text, "--sweep");
    Sweep sweep;
    sweep.name = setting.name;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = setting.value.find(',', start);
        // At the last value comma is npos, and the huge count that results is clipped by substr to
        // the end of the text. After a trailing comma, as in "1,2,", start equals the size, which
        // substr allows; it returns "" and the sweep is refused.
        const std::string value = setting.value.substr(start, comma - start);
        if (value.empty())
            throw Refusal("--sweep needs NAME=V1,V2,... with no empty value, not \"" + text + "\"");
        sweep.values.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return sweep;
}

InfoOptions parseInfoOptions(const std::vector<std::string>& args) {
    const SplitArguments split = splitArguments("info", args, {"--api", "--bundle"}, {"--json"});
    expectPositionals("info", split, 1, "one argument, MODULE");
    InfoOptions options;
    options.module = split.positionals[0];
    for (const auto& option : split.options)
        if (!takeEditionOption(option, options.edition)) options.json = true;
    checkEdition(options.edition);
    return options;
}

RenderOptions parseRenderOptions(const std::vector<std::string>& args) {
    const SplitArguments split =
        splitArguments("render", args,
                       {"--depth", "--set", "--frames", "--layer", "--compression", "--api",
                        "--bundle", "--alpha", "--mix", "--mask"},
                       {"--quiet", "--continue", "--invert-mask"});
    expectPositionals("render", split, 3, "three arguments, MODULE INPUT OUTPUT");
    RenderOptions options;
    options.module = split.positionals[0];
    options.input = split.positionals[1];
    options.output = split.positionals[2];
    // The tests are independent rather than an else chain, so a repeated option overwrites its
    // earlier value, except --set, which appends.
    for (const auto& option : split.options) {
        if (option.first == "--depth") options.depth = parseDepth(option.second);
        if (option.first == "--set")
            options.settings.push_back(parseSetting(option.second, "--set"));
        if (option.first == "--frames") {
            options.sequence = true;
            options.frames = parseFrameRange(option.second);
        }
        if (option.first == "--layer") options.layer = parseLayer(option.second);
        if (option.first == "--compression") options.compression = parseCompression(option.second);
        if (option.first == "--quiet") options.quiet = true;
        if (option.first == "--continue") options.keepGoing = true;
        if (option.first == "--alpha") options.alpha = parseAlphaChoice(option.second);
        if (option.first == "--mix") {
            // Recorded apart from the number, because mix alone cannot tell "--mix 1" from no
            // --mix.
            options.mixed = true;
            options.mix = parseMix(option.second);
        }
        if (option.first == "--mask") {
            if (option.second.empty()) throw Refusal("--mask needs an image file");
            options.mask = option.second;
        }
        if (option.first == "--invert-mask") options.invertMask = true;
        takeEditionOption(option, options.edition);
    }
    checkEdition(options.edition);
    checkCompositing(options);
    // Sequence names keep their pattern and escapes, still needed to form each frame's name. A
    // single file's names are unescaped here, after checkSingleName, because once "\#" has become
    // "#" it would look like a pattern.
    if (options.sequence) {
        checkSequenceName("INPUT", options.input);
        checkSequenceName("OUTPUT", options.output);
    } else {
        if (options.keepGoing) throw Refusal("--continue is for sequences; it needs --frames");
        checkSingleName("INPUT", options.input);
        checkSingleName("OUTPUT", options.output);
        options.input = literalName(options.input);
        options.output = literalName(options.output);
    }
    return options;
}

CurveOptions parseCurveOptions(const std::vector<std::string>& args) {
    const SplitArguments split =
        splitArguments("curve", args, {"--set", "--sweep", "--range", "--api", "--bundle"}, {});
    expectPositionals("curve", split, 2, "two arguments, MODULE OUTPUT.png");
    CurveOptions options;
    options.module = split.positionals[0];
    options.output = split.positionals[1];
    for (const auto& option : split.options) {
        if (option.first == "--set")
            options.settings.push_back(parseSetting(option.second, "--set"));
        if (option.first == "--range") options.range = parseRange(option.second);
        if (option.first == "--sweep") {
            // Checked before the value is parsed, so a second sweep is refused instead of
            // replacing the first.
            if (options.swept) throw Refusal("curve takes one --sweep");
            options.swept = true;
            options.sweep = parseSweep(option.second);
        }
        takeEditionOption(option, options.edition);
    }
    checkEdition(options.edition);
    return options;
}

}  // namespace tool
}  // namespace zqf
