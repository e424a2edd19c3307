// What the OFX test host records of a plug-in's calls, and the faults it can be told to inject.
#pragma once

#include <ofxCore.h>

#include <set>
#include <string>
#include <vector>

namespace zqf {
namespace ofxhost {

// One action sent to a plug-in's main entry. target: "" (load, unload), "descriptor",
// "<context> descriptor" (describeInContext) or "instance".
struct ActionRecord {
    std::string action;
    std::string target;
    OfxStatus status;
};

// One call of the message suite. call: "message", "setPersistentMessage" or
// "clearPersistentMessage"; target as for actions, "none" for a null handle, "unknown" for one
// that is no effect of this host; text is the formatted message.
struct MessageRecord {
    std::string call;
    std::string target;
    std::string type;
    std::string id;
    std::string text;
};

struct SuiteRequest {
    std::string name;
    int version;
    bool served;
};

struct ImageRequest {
    std::string clip;
    OfxTime time;
    bool served;
};

struct Log {
    std::vector<ActionRecord> actions;
    std::vector<SuiteRequest> suiteRequests;
    std::vector<MessageRecord> messages;
    // "set kind: property" for each property the plug-in read or wrote that the set lacks. Not a
    // fault in itself (a plug-in may probe for newer properties), but a misspelt name shows here.
    std::vector<std::string> unknownProperties;
    std::vector<ImageRequest> imageRequests;
    // Threads asked for by each multiThread call.
    std::vector<unsigned> multiThreadCalls;
    // "start LABEL", "update FRACTION", "end": the progress suite's calls.
    std::vector<std::string> progress;
    // What a plug-in must never do: call a slot the host does not provide, write a read-only
    // property, hand back a handle the host does not know, keep an image past the action it was
    // fetched in, let an exception out of its entry point, use an API call where it is not
    // allowed. A conformance test asserts that this stays empty.
    std::vector<std::string> violations;
};

// An image clipGetImage hands out differently from what the clip's image holds.
struct ImageFault {
    bool fails = false;          // answer kOfxStatFailed and no image
    std::string depth;           // when set, the image claims this pixel depth
    std::string components;      // when set, the image claims these components
    bool cropped = false;        // the image claims only croppedBounds, inside its own bounds; its
    OfxRectI croppedBounds{};    // data pointer moves to their bottom-left pixel
    bool wrongRowBytes = false;  // the image claims its rows rowBytes apart; a test keeps to values
    int rowBytes = 0;            // a plug-in must refuse (too short, no whole number of samples)
    // When set, the image claims this premultiplication, whatever its clip says; "-": the image
    // has no kOfxImageEffectPropPreMultiplication at all (a plug-in must ask the clip).
    std::string premultiplication;
};

// Faults the host injects; each is off by default.
struct Faults {
    // fetchSuite answers NULL for these suite names, at every version.
    std::set<std::string> missingSuites;
    ImageFault source;
    ImageFault output;
    ImageFault mask;  // the "Mask" clip's image
};

}  // namespace ofxhost
}  // namespace zqf
