/*
 * Turns a host's status codes into readable text and failed host calls into exceptions, so that
 * code after a check can rely on the call having succeeded.
 */
#include "ActionFailure.h"

namespace zqf {
namespace ofx {

std::string statusText(OfxStatus status) {
    // Indexed by status value, so the order is fixed: entry 8 is kOfxStatErrMemory.
    static const char* const kNames[] = {"kOfxStatOK",
                                         "kOfxStatFailed",
                                         "kOfxStatErrFatal",
                                         "kOfxStatErrUnknown",
                                         "kOfxStatErrMissingHostFeature",
                                         "kOfxStatErrUnsupported",
                                         "kOfxStatErrExists",
                                         "kOfxStatErrFormat",
                                         "kOfxStatErrMemory",
                                         "kOfxStatErrBadHandle",
                                         "kOfxStatErrBadIndex",
                                         "kOfxStatErrValue",
                                         "kOfxStatReplyYes",
                                         "kOfxStatReplyNo",
                                         "kOfxStatReplyDefault"};
    const int count = static_cast<int>(sizeof kNames / sizeof kNames[0]);
    const std::string number = std::to_string(status);
    // Values outside the table keep their number alone: 15 gives "status 15".
    if (status < 0 || status >= count) return "status " + number;
    return std::string(kNames[status]) + " (" + number + ")";
}

void check(OfxStatus status, const char* call, const std::string& subject) {
    if (status == kOfxStatOK) return;
    // The original status survives only in the text: clipGetHandle answering 9 for "Mask" throws
    // kOfxStatFailed with "the host's clipGetHandle(Mask) answered kOfxStatErrBadHandle (9)".
    throw ActionFailure(
        status == kOfxStatErrMemory ? kOfxStatErrMemory : kOfxStatFailed,
        std::string("the host's ") + call + "(" + subject + ") answered " + statusText(status));
}

}  // namespace ofx
}  // namespace zqf
