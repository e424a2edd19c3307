// Frame numbers in file names, spelled as oiiotool spells them: each '#' stands for four digits
// and each '@' for one, a run of them making one number ("##" is eight digits), or a printf
// "%0Nd" / "%d". A name holds at most one such number.
#pragma once

#include <string>

namespace zqf {
namespace tool {

bool hasFramePattern(const std::string& name);

// The name with its pattern replaced by the frame number, zero-padded to the pattern's width.
// A name without a pattern comes back as it is.
std::string frameName(const std::string& name, int frame);

}  // namespace tool
}  // namespace zqf
