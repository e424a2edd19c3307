// The emulated host: drives an effect module through its entry point exactly as the host
// application does, on worlds and parameter values it owns, and can be told to misbehave.
#pragma once

#include "HostApi.h"
#include "Module.h"
#include "World.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace zqf {
namespace host {

// Faults the host injects. Each is off by default.
struct Faults {
    bool noBasicSuite = false;                // in_data->pica_basicP is null
    std::string unavailableSuite;             // AcquireSuite of this suite name returns an error
    bool nullSuite = false;                   // AcquireSuite reports success but hands back null
    int addParamFailsOnCall = 0;              // 1-based add_param call that fails; 0 = none
    int checkoutParamFailsAt = -1;            // parameter index whose checkout_param fails
    int checkinParamFailsAt = -1;             // parameter index whose checkin_param fails
    PF_Err checkoutLayerError = PF_Err_NONE;  // pre-render checkout_layer returns this
    PF_Err layerPixelsError = PF_Err_NONE;    // checkout_layer_pixels returns this
    PF_Err outputError = PF_Err_NONE;         // checkout_output returns this
    bool nullInputWorld = false;              // checkout_layer_pixels succeeds with a null world
    bool nullOutputWorld = false;             // checkout_output succeeds with a null world
    bool newHandleFails = false;              // host_new_handle returns null
    PF_Err error = PF_Err_INTERNAL_STRUCT_DAMAGED;  // what a failing callback returns
};

// What the module asked of the host, for the tests to inspect.
struct CallLog {
    std::vector<std::string> acquired;  // "name/version" per successful AcquireSuite
    std::vector<std::string> released;  // "name/version" per ReleaseSuite
    int addParamCalls = 0;
    std::vector<int> checkedOut;     // parameter index per checkout_param call
    std::vector<int> checkedIn;      // uu.id per checkin_param call (0 for a zero record)
    int layerCheckouts = 0;          // pre-render checkout_layer calls
    PF_RenderRequest lastRequest{};  // the request of the last checkout_layer call
    int newHandles = 0;              // host_new_handle calls
    int pixelCheckouts = 0;          // checkout_layer_pixels calls
    int outputCheckouts = 0;         // checkout_output calls
    // Calls the application would not serve, each of which fails the command it came in: a slot
    // the host offers nothing in ("PF_UtilCallbacks slot at byte 0", see NeverCalled.h), a
    // checkout at a time other than the current one.
    std::vector<std::string> refusedCalls;
};

class Host {
public:
    // The host adds the input layer as parameter 0 before the module's own parameters.
    explicit Host(const Module& module);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Faults faults_;

    // What checkout_layer reports for the input layer during pre-render. renderFrame sets both
    // rectangles to the input frame; smartPreRender hands back whatever the caller set here.
    PF_CheckoutResult layerCheckout_{};

    // One command with the host's in_data and out_data; extra as the command needs it.
    // A command in which the module made a refused call (CallLog::refusedCalls) fails with
    // PF_Err_INVALID_CALLBACK unless it failed already. Parameter setup starts from the layer
    // record alone, and a module that reports a num_params other than the number of records it
    // holds then fails with PF_Err_INTERNAL_STRUCT_DAMAGED, as the application refuses such an
    // effect.
    PF_Err send(PF_Cmd cmd, void* extra = nullptr);

    PF_Err globalSetup() { return send(PF_Cmd_GLOBAL_SETUP); }
    PF_Err paramsSetup() { return send(PF_Cmd_PARAMS_SETUP); }
    // About: the text lands in outData().return_msg.
    PF_Err about() { return send(PF_Cmd_ABOUT); }
    // The dependency report; the handle it returns stays the host's and is read back with
    // handleText.
    PF_Err externalDependencies(PF_ExtDependenciesExtra& extra) {
        return send(PF_Cmd_GET_EXTERNAL_DEPENDENCIES, &extra);
    }

    // Smart pre-render with the host's request, into output; the input layer is layerCheckout_.
    PF_Err smartPreRender(const PF_LRect& request, PF_PreRenderOutput& output, A_short bitDepth);
    // Smart render of input into output, the worlds handed out by the checkout callbacks.
    PF_Err smartRender(World& input, World& output, int bitDepth);
    // What the application does per frame: pre-render for the output's area, then render.
    PF_Err renderFrame(World& input, World& output, int bitDepth);
    // Global setup and parameter setup, the first two commands of a module's life.
    PF_Err setUp();

    PF_InData& inData() { return inData_; }
    PF_OutData& outData() { return outData_; }

    // The parameter list: record 0 is the input layer, then each record the module added.
    // Checkouts copy these records; tests and tools set values in them.
    std::vector<PF_ParamDef>& params() { return params_; }
    // Index of the parameter whose name matches without regard to case, or -1.
    int findParam(const std::string& name) const;

    const CallLog& log() const { return log_; }
    // Bytes of a handle the host handed out, all of them, and its size. Throw HostError for a
    // handle this host did not hand out.
    std::string handleText(PF_Handle handle) const;
    std::size_t handleSize(PF_Handle handle) const;

    // The suites' functions (AcquireSuite, host_new_handle, the ANSI functions) carry no
    // effect_ref, so they serve the host that is current on the calling thread: the one whose
    // command is running, made so by send(). A Scope makes a host current outside a command
    // too, as for calling the suites directly.
    // The host's inner state; the interaction and render callbacks find it through effect_ref.
    struct Impl;

    class Scope {
    public:
        explicit Scope(Host& host);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Impl* previous_;
    };

private:
    std::unique_ptr<Impl> impl_;
    const Module& module_;
    PF_InData inData_;
    PF_OutData outData_;
    std::vector<PF_ParamDef> params_;
    CallLog log_;
};

}  // namespace host
}  // namespace zqf
