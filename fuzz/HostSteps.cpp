/*
 * Turns input bytes into single commands to the emulated host and ends the run when an answer
 * breaks a rule. Parameter values and faults are only stored in the host here and take effect in
 * later commands, so what a command meets depends on the steps before it. The dependency and
 * pre-render steps check their own results, while the others leave that to checkSuitesReleased,
 * which the fuzzer's loop calls after every step.
 */
#include "FuzzCheck.h"
#include "FuzzSteps.h"

#include <cstring>
#include <string>
#include <vector>

namespace zqf {
namespace fuzz {
namespace {

PF_Err errorFrom(FuzzInput& in) {
    // Picks 0 to 4 take a listed code, PF_Err_NONE included, so a fault can also be set back to no
    // error. Pick 5 reads four more bytes as the code, known or not.
    const PF_Err known[] = {PF_Err_NONE, PF_Err_OUT_OF_MEMORY, PF_Err_INTERNAL_STRUCT_DAMAGED,
                            PF_Err_INVALID_INDEX, PF_Err_BAD_CALLBACK_PARAM};
    const unsigned pick = in.below(6);
    return pick < 5 ? known[pick] : static_cast<PF_Err>(in.u32());
}

// A parameter index the host may or may not hold, -1 (no fault) included.
int indexFrom(FuzzInput& in) { return static_cast<int>(in.below(15)) - 1; }

// A handle value no host hands out: the report must leave it alone or clear it on failure.
PF_Handle untouchedHandle() {
    // Statics give the same address on every call, which the comparisons in askDependencies rely
    // on. The handle leads through a real pointer to a real char, so reading through it touches
    // valid memory.
    static char marker;
    static char* markerPointer = &marker;
    return reinterpret_cast<PF_Handle>(&markerPointer);
}

}  // namespace

void sendSelector(host::Host& host, FuzzInput& in, bool keepFresh) {
    const PF_Cmd cmd = static_cast<PF_Cmd>(in.u32());
    // The selector's four bytes are used up even when nothing is sent.
    if (keepFresh && cmd == PF_Cmd_GLOBAL_SETUP) return;
    host.send(cmd);
}

void setParameter(host::Host& host, FuzzInput& in) {
    std::vector<PF_ParamDef>& params = host.params();
    // The host must hold at least one record, since below takes a remainder by the count.
    PF_ParamDef& param = params[in.below(static_cast<unsigned>(params.size()))];
    // The record's own type picks the union member to write, and no range is applied. Other types
    // stay as they are and read no value from the input.
    switch (param.param_type) {
    case PF_Param_FLOAT_SLIDER:
        param.u.fs_d.value = in.f64();
        break;
    case PF_Param_POPUP:
        param.u.pd.value = static_cast<A_long>(in.u32());
        break;
    case PF_Param_CHECKBOX:
        param.u.bd.value = static_cast<PF_ParamValue>(in.u32());
        break;
    default:
        break;
    }
}

void setFaults(host::Host& host, FuzzInput& in) {
    host::Faults& f = host.faults_;
    const char* suites[] = {"", "PF ANSI Suite", "PF Handle Suite"};
    // Flags are toggled, so drawing one twice restores it, while codes and indices are
    // overwritten. A byte of 27 gives 27 % 14 = 13, the default case, which replaces f.error.
    switch (in.below(14)) {
    case 0:
        f = host::Faults();
        break;
    case 1:
        f.noBasicSuite = !f.noBasicSuite;
        break;
    case 2:
        f.unavailableSuite = suites[in.below(3)];
        break;
    case 3:
        f.nullSuite = !f.nullSuite;
        break;
    case 4:
        f.addParamFailsOnCall = static_cast<int>(in.below(14));
        break;
    case 5:
        f.checkoutParamFailsAt = indexFrom(in);
        break;
    case 6:
        f.checkinParamFailsAt = indexFrom(in);
        break;
    case 7:
        f.checkoutLayerError = errorFrom(in);
        break;
    case 8:
        f.layerPixelsError = errorFrom(in);
        break;
    case 9:
        f.outputError = errorFrom(in);
        break;
    case 10:
        f.nullInputWorld = !f.nullInputWorld;
        break;
    case 11:
        f.nullOutputWorld = !f.nullOutputWorld;
        break;
    case 12:
        f.newHandleFails = !f.newHandleFails;
        break;
    default:
        f.error = errorFrom(in);
        break;
    }
}

void askDependencies(host::Host& host, FuzzInput& in) {
    PF_ExtDependenciesExtra extra{};
    // A byte divisible by four makes the next four bytes the check type, otherwise one more byte
    // gives 0 to 3. Bytes 5 and 2 give type 2.
    extra.check_type = static_cast<PF_DepCheckType>(in.below(4) == 0 ? in.u32() : in.below(4));
    extra.dependencies_strH = untouchedHandle();
    const PF_Err err = host.externalDependencies(extra);
    if (err != PF_Err_NONE) {
        fuzzCheck(extra.dependencies_strH == untouchedHandle() || !extra.dependencies_strH,
                  "a failed dependency report handed back a handle");
        return;
    }
    // Leaving the preset handle in place fails here too, as it is not null: the module has to
    // clear it.
    if (extra.check_type == PF_DepCheckType_MISSING_DEPENDENCIES) {
        fuzzCheck(!extra.dependencies_strH, "the report of missing dependencies is not null");
        return;
    }
    fuzzCheck(extra.dependencies_strH && extra.dependencies_strH != untouchedHandle(),
              "a dependency report without a handle");
    // Throws for a handle this host never handed out.
    const std::string text = host.handleText(extra.dependencies_strH);
    // size() counts the terminator: "ab" with its zero passes as 2 + 1 == 3. A missing terminator
    // or bytes after it break the equation, and a lone terminator passes as an empty text.
    fuzzCheck(!text.empty() && std::strlen(text.c_str()) + 1 == text.size(),
              "the dependency handle does not hold exactly one terminated text");
}

void preRender(host::Host& host, FuzzInput& in) {
    // The edges are drawn independently, so inverted, empty and enormous rectangles all occur.
    PF_LRect request;
    request.left = static_cast<A_long>(in.u32());
    request.top = static_cast<A_long>(in.u32());
    request.right = static_cast<A_long>(in.u32());
    request.bottom = static_cast<A_long>(in.u32());
    PF_PreRenderOutput output{};
    // The result starts out as arbitrary numbers, not zeros, so a module that counts on cleared
    // rectangles is exposed.
    output.result_rect = PF_LRect{static_cast<A_long>(in.u32()), static_cast<A_long>(in.u32()),
                                  static_cast<A_long>(in.u32()), static_cast<A_long>(in.u32())};
    output.max_result_rect = output.result_rect;
    host.smartPreRender(request, output, static_cast<A_short>(in.u16()));
    // These fields were zeroed above and must still be so whether the command succeeded or failed.
    fuzzCheck(!output.pre_render_data && !output.delete_pre_render_data_func && !output.flags,
              "pre-render set more than its rectangles");
}

void checkSuitesReleased(const host::Host& host) {
    // Only the totals are compared, not which suite was returned.
    fuzzCheck(host.log().acquired.size() == host.log().released.size(),
              "a suite was not given back by the end of the command");
}

}  // namespace fuzz
}  // namespace zqf
