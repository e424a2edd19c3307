// The command lines of zqf-host's commands, checked and turned into options. Anything malformed
// is a Refusal naming what is accepted.
#pragma once

#include "AlphaConvention.h"
#include "Edition.h"
#include "ParamSettings.h"

#include <string>
#include <vector>

namespace zqf {
namespace tool {

// --api and --bundle: which edition of the effect MODULE names.
struct EditionChoice {
    Api api = Api::kAe;
    std::string bundle;  // "" for the installed one
};

struct InfoOptions {
    std::string module;
    EditionChoice edition;
    bool json = false;
};

struct FrameRange {
    int first = 0;
    int last = 0;
};

struct RenderOptions {
    std::string module;
    EditionChoice edition;
    std::string input;  // for a single file, the file's own name with escapes removed
    std::string output;
    int depth = 0;  // 0: from the input file's data type
    std::vector<Setting> settings;
    bool sequence = false;
    FrameRange frames;
    std::string layer;        // "" for the plain R, G, B
    std::string compression;  // "" for the input's when the format is the same, else the default
    bool quiet = false;
    bool keepGoing = false;  // --continue
    AlphaChoice alpha = AlphaChoice::kFile;
    // The OFX plug-in's mix and mask (--mix, --mask, --invert-mask); the AE module has neither.
    bool mixed = false;
    double mix = 1.0;
    std::string mask;  // "" for none
    bool invertMask = false;
};

struct Sweep {
    std::string name;
    std::vector<std::string> values;
};

struct CurveOptions {
    std::string module;
    EditionChoice edition;
    std::string output;
    std::vector<Setting> settings;
    bool swept = false;
    Sweep sweep;
    double range = 4.0;
};

// The arguments after the command's name; a "--help" among them is handled before these.
InfoOptions parseInfoOptions(const std::vector<std::string>& args);
RenderOptions parseRenderOptions(const std::vector<std::string>& args);
CurveOptions parseCurveOptions(const std::vector<std::string>& args);

FrameRange parseFrameRange(const std::string& text);
Sweep parseSweep(const std::string& text);

}  // namespace tool
}  // namespace zqf
