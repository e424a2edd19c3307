// Everything the OFX test host refuses from its caller: a bundle it cannot find or load, a
// plug-in or parameter it does not have, an image it cannot describe. The message names what is
// wrong. What the plug-in does wrong is never thrown across its calls: it is answered with a
// status and noted in the host's log.
#pragma once

#include <stdexcept>
#include <string>

namespace zqf {
namespace ofxhost {

class OfxHostError : public std::runtime_error {
public:
    explicit OfxHostError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace ofxhost
}  // namespace zqf
