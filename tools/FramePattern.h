// Frame numbers in file names, spelled as compositing users spell them: a lone '#' stands for
// four digits (the oiiotool habit), a run of two or more '#' for one digit each (the habit of
// compositing applications), each '@' for one digit, and a printf "%0Nd" / "%d" for its width.
// A run of '#' and '@' together makes one number. A backslash before '#', '@' or '%' makes the
// character literal; the backslash itself is not part of the file's name.
#pragma once

#include <string>

namespace zqf {
namespace tool {

// How many frame patterns the name holds, escaped characters not counted.
int framePatternCount(const std::string& name);

bool hasFramePattern(const std::string& name);

// The name with its first pattern replaced by the frame number, zero-padded to the pattern's
// width, and its escapes removed.
std::string frameName(const std::string& name, int frame);

// The name as a file is called: its escapes removed, its patterns left as they are.
std::string literalName(const std::string& name);

}  // namespace tool
}  // namespace zqf
