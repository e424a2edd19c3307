/*
 * Each slot starts with a null suite, get fills it on the first successful acquire, and the
 * destructor releases only filled slots.
 */
#include "HostSuites.h"

namespace zqf {

HostSuites::HostSuites(const PF_InData* in_data) : basic_(in_data->pica_basicP) {
    ansi_.name = kPFANSISuite;
    ansi_.version = kPFANSISuiteVersion1;
    ansi_.suite = nullptr;
    handles_.name = kPFHandleSuite;
    handles_.version = kPFHandleSuiteVersion1;
    handles_.suite = nullptr;
    // The destructor does not run after this throw, and no suite is held yet.
    if (!basic_) throw PF_Err(PF_Err_BAD_CALLBACK_PARAM);
}

HostSuites::~HostSuites() {
    // The release result is of no use: the command is over either way.
    if (ansi_.suite) basic_->ReleaseSuite(ansi_.name, ansi_.version);
    if (handles_.suite) basic_->ReleaseSuite(handles_.name, handles_.version);
}

const void* HostSuites::get(Slot& slot) {
    if (slot.suite) return slot.suite;
    const void* suite = nullptr;
    const SPErr err = basic_->AcquireSuite(slot.name, slot.version, &suite);
    if (err != kSPNoError || !suite) throw PF_Err(PF_Err_BAD_CALLBACK_PARAM);
    // Stored only after the check, so a failed acquire leaves nothing to release.
    slot.suite = suite;
    return suite;
}

const PF_ANSICallbacksSuite1* HostSuites::ansi() {
    return static_cast<const PF_ANSICallbacksSuite1*>(get(ansi_));
}

const PF_HandleSuite1* HostSuites::handles() {
    return static_cast<const PF_HandleSuite1*>(get(handles_));
}

}  // namespace zqf
