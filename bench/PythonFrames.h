// The zqf Python module in the bench: an interpreter embedded in the bench for the whole run, and
// frames rendered by calling zqf.clamp or zqf.soft_clip from Python code, as a pipeline calls it,
// on numpy arrays holding the very pixels the OFX edition renders.
#pragma once

#include "PairedFrames.h"
#include "World.h"

#include <functional>
#include <string>

namespace zqf {
namespace bench {

// Starts the interpreter and imports zqf from the build's folder; once, before any frame.
void startPython();

// The world a frame is made from, made when the first frame is set up.
using WorldSource = std::function<const host::World&()>;

// Frames of `call`, Python code over the arrays `image` and `out` (an array of the same shape and
// dtype, its memory already touched) and the modules `zqf` and `numpy`: e.g.
// "zqf.soft_clip(image, out=out)". The arrays hold the world's OFX Source image, row for row.
FrameSetUp pythonFrames(const std::string& call, const WorldSource& world);

}  // namespace bench
}  // namespace zqf
