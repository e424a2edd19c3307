// A clip's image at one time, fetched from the host and released to it again on every path: a
// render that fails half-way gives back what it fetched.
#pragma once

#include "ImageCheck.h"
#include "ofxImageEffect.h"

namespace zqf {
namespace ofx {

class ClipImage {
public:
    // Fetches the image of the named clip at time and reads its properties. A clip without an
    // image there fails the action, unless it is optional: then the ClipImage holds none.
    enum class Need { Required, Optional };
    ClipImage(OfxImageEffectHandle instance, const char* clip, OfxTime time,
              Need need = Need::Required);

    bool held() const { return held_.image != nullptr; }
    const ImageFacts& facts() const { return facts_; }

    // Gives the image back (if one is held), failing the action when the host refuses it. The
    // destructor gives back an image that is still held without a word: it runs when an action
    // already fails.
    void release();

    ClipImage(const ClipImage&) = delete;
    ClipImage& operator=(const ClipImage&) = delete;

private:
    // Holds the image from the moment the host hands it over, so that an error while reading its
    // properties still gives it back.
    struct Held {
        OfxPropertySetHandle image = nullptr;
        ~Held();
    };
    const char* clip_;
    Held held_;
    ImageFacts facts_;
};

}  // namespace ofx
}  // namespace zqf
