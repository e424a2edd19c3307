// An effect in one of its two editions, loaded and ready to render: the AE module through the
// emulated host (AeEdition.h), or the OFX plug-in through the OFX test host (OfxEdition.h). The
// commands render and set parameters through this alone, so both editions take the same command
// line and the same files.
#pragma once

#include "FrameRows.h"
#include "MaskFile.h"
#include "ParamRules.h"
#include "ParamSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace zqf {
namespace tool {

enum class Api { kAe, kOfx };

// Whether a frame has alpha, and how its colour relates to it.
enum class FrameAlpha { kNone, kStraight, kPremultiplied };

// A frame an edition renders from or into, in memory of the edition's host.
class FrameImage {
public:
    virtual ~FrameImage() = default;
    // The frame's rows, top row first (FrameRows.h).
    virtual ImageView view() = 0;
    virtual int width() const = 0;
    // What clips samples outside 0 to 1, for warnings: "the 8-bit world", "the 16-bit image".
    virtual std::string holder() const = 0;
};

class Edition {
public:
    virtual ~Edition() = default;

    // The effect's name as its host shows it.
    virtual std::string effectName() const = 0;

    // Every parameter, in order, with its current value.
    virtual std::vector<ParamInfo> params() const = 0;
    // A value the rules accepted (parseParamValue) for parameter `index` of params().
    virtual void setParam(int index, double value) = 0;

    // A frame of width x height pixels at a depth of 8, 16 or 32 (float); `alpha`: whether it
    // needs an alpha channel (an edition may give it one anyway) and what its colour is.
    virtual std::unique_ptr<FrameImage> makeFrame(int width, int height, int depth,
                                                  FrameAlpha alpha) = 0;
    // Whether the effect takes premultiplied colour as it is and reads it itself (the OFX
    // plug-in); otherwise it sees straight colour alone (the AE module), and premultiplied
    // frames are divided by alpha before the render and multiplied after it
    // (FramePremultiplication.h).
    virtual bool takesPremultiplied() const = 0;
    // The mask for the renders that follow, its top-left pixel at (left, top) of frames
    // frameHeight rows high (rows counted from the top). Only an edition with a parameter whose
    // option is --mask's has one.
    virtual void setMask(const MaskPlane& mask, int left, int top, int frameHeight) = 0;
    // Renders input into output, both made by this edition at the same size and depth. Throws
    // Failure naming `what` and the host's error.
    virtual void render(FrameImage& input, FrameImage& output, const std::string& what) = 0;
};

// MODULE as the command line gives it, in the edition `api` names; `bundle` is --bundle's path
// ("" for the installed one), for OFX alone. Throws Failure for what cannot be loaded, Refusal
// for a plug-in the bundle does not hold.
std::unique_ptr<Edition> openEdition(Api api, const std::string& module, const std::string& bundle);

// Finds the parameter by its name and sets the value, both checked by the rules.
void applySetting(Edition& edition, const Setting& setting);

}  // namespace tool
}  // namespace zqf
