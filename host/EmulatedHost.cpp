/*
 * Plays the application towards an effect module: it builds the records a command carries, sends
 * the command and judges the answer. preRender() and smartRender() both end in send(), which calls
 * the module's entry point with this host's Impl as the thread's current one. The in and out
 * records, the parameter list and the layer checkout belong to the Host and keep their contents
 * from one command to the next. setUp() runs the two setup commands in order, and renderFrame() a
 * pre-render followed by the render.
 */
#include "HostError.h"
#include "HostImpl.h"
#include "NeverCalled.h"
#include "Poison.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace zqf {
namespace host {
namespace {

// The time of every checkout: frame 0 of a 24 frames per second composition.
constexpr A_long kCurrentTime = 0;
// One step at scale 24 is 1/24 of a second. atCurrentTime() accepts this time, step and scale and
// no others.
constexpr A_long kTimeStep = 1;
constexpr A_u_long kTimeScale = 24;
// The effect API version the application speaks, the one the record layouts were checked
// against; the property lists declare the oldest one the modules need.
constexpr A_short kSpecMajor = 13;
constexpr A_short kSpecMinor = 28;
// The application's own four-character code and a licence number, as the application hands
// them to every effect; the modules have no use for either.
constexpr A_long kApplicationId = ('Z' << 24) | ('Q' << 16) | ('F' << 8) | 'H';
constexpr A_long kSerialNumber = 2718281;

// Entry 0 of the parameter list, the input layer. It has an empty name, which findParam() must
// allow for, and an empty layer record except while smartRender() runs.
PF_ParamDef layerParam() {
    PF_ParamDef layer;
    poison(layer);
    layer.uu.id = 0;
    layer.ui_flags = PF_PUI_NONE;
    layer.ui_width = 0;
    layer.ui_height = 0;
    layer.param_type = PF_Param_LAYER;
    std::memset(layer.name, 0, sizeof layer.name);
    layer.flags = PF_ParamFlag_NONE;
    layer.u.ld = PF_LayerDef{};
    return layer;
}

// Shared by the pre-render and the render, so both ask for whole frames and all four channels and
// differ in the rectangle alone.
PF_RenderRequest requestFor(const PF_LRect& rect) {
    PF_RenderRequest request;
    poison(request);
    request.rect = rect;
    request.field = PF_Field_FRAME;
    request.channel_mask = PF_ChannelMask_ARGB;
    request.preserve_rgb_of_zero_alpha = 0;
    return request;
}

// What the application hands every command before anything happened: its callbacks, its
// identity, the time, and no frame yet.
void fillInData(PF_InData& in, Host::Impl& impl) {
    // Poisoning has to come first, as it would wipe out fields already set. A new field of the
    // record needs its own line below, or the module sees the poison.
    poison(in);
    in.inter = interactCallbacks();
    // The record keeps addresses inside impl, here and for the basic suite, so impl must neither
    // move nor go away while the record is in use. The Host holds it through a unique_ptr.
    in.utils = &impl.utils;
    in.effect_ref = impl.ref();
    in.quality = PF_Quality_HI;
    in.version = PF_SpecVersion{kSpecMajor, kSpecMinor};
    in.serial_num = kSerialNumber;
    in.appl_id = kApplicationId;
    in.current_time = kCurrentTime;
    in.time_step = kTimeStep;
    in.total_time = kTimeStep;
    in.local_time_step = kTimeStep;
    in.time_scale = kTimeScale;
    in.field = PF_Field_FRAME;
    in.shutter_angle = 0;
    in.width = 0;
    in.height = 0;
    in.extent_hint = PF_LRect{0, 0, 0, 0};
    in.output_origin_x = 0;
    in.output_origin_y = 0;
    in.downsample_x = PF_RationalScale{1, 1};
    in.downsample_y = PF_RationalScale{1, 1};
    in.pixel_aspect_ratio = PF_RationalScale{1, 1};
    in.in_flags = 0;
    in.global_data = nullptr;
    in.sequence_data = nullptr;
    in.frame_data = nullptr;
    in.start_sampL = 0;
    in.dur_sampL = 0;
    in.total_sampL = 0;
    in.pica_basicP = &impl.basicSuite;
    in.pre_effect_source_origin_x = 0;
    in.pre_effect_source_origin_y = 0;
    in.shutter_phase = 0;
}

// The answer record as the application hands it to a module that has given no answer yet.
void fillOutData(PF_OutData& out, const std::string& name) {
    poison(out);
    out.my_version = 0;
    std::memset(out.name, 0, sizeof out.name);
    // copy() adds no terminator, so one byte less than the field holds is copied and the zeros set
    // before end the name. In a field of 32 bytes, a name of 40 characters keeps its first 31.
    name.copy(out.name, std::min(name.size(), sizeof out.name - 1));
    out.global_data = nullptr;
    out.num_params = 0;
    out.sequence_data = nullptr;
    out.flat_sdata_size = 0;
    out.frame_data = nullptr;
    out.width = 0;
    out.height = 0;
    out.origin = PF_Point{0, 0};
    out.out_flags = PF_OutFlag_NONE;
    std::memset(out.return_msg, 0, sizeof out.return_msg);
    out.start_sampL = 0;
    out.dur_sampL = 0;
    out.out_flags2 = PF_OutFlag2_NONE;
}

// The empty answer the application expects a pre-render to fill.
void clearPreRenderOutput(PF_PreRenderOutput& output) {
    poison(output);
    output.result_rect = PF_LRect{0, 0, 0, 0};
    output.max_result_rect = PF_LRect{0, 0, 0, 0};
    output.solid = 0;
    output.flags = 0;
    output.pre_render_data = nullptr;
    output.delete_pre_render_data_func = nullptr;
}

// The origin is at 0, 0 and the right and bottom edges are exclusive: a world 5 wide and 3 high
// gives 0, 0, 5, 3.
PF_LRect frameOf(const World& world) { return PF_LRect{0, 0, world.width(), world.height()}; }

// Takes a length for the first text because it may lack a terminator. The casts matter, since
// tolower() is undefined for negative char values.
bool sameWithoutCase(const char* a, std::size_t aLength, const std::string& b) {
    if (aLength != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < aLength; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// One pointer for each thread, so hosts at work on different threads do not replace each other's.
thread_local Host::Impl* Host::Impl::current = nullptr;

// Runs while the Host is still being built, so it may store the reference to its owner but not use
// the Host's other members.
Host::Impl::Impl(Host& owner)
    : host(owner),
      basicSuite(host::basicSuite()),
      ansiSuite(host::ansiSuite()),
      handleSuite(host::handleSuite()),
      preRenderCallbacks(host::preRenderCallbacks()),
      smartRenderCallbacks(host::smartRenderCallbacks()) {
    // The modules borrow strcpy alone from the utility callbacks; the suites serve the rest.
    poison(utils);
    using U = PF_UtilCallbacks;
    offerNothing<&U::begin_sampling, &U::subpixel_sample, &U::area_sample,
                 &U::get_batch_func_is_deprecated, &U::end_sampling, &U::composite_rect, &U::blend,
                 &U::convolve, &U::copy, &U::fill, &U::gaussian_kernel, &U::iterate,
                 &U::premultiply, &U::premultiply_color, &U::new_world, &U::dispose_world,
                 &U::iterate_origin, &U::iterate_lut, &U::transfer_rect, &U::transform_world,
                 &U::host_new_handle, &U::host_lock_handle, &U::host_unlock_handle,
                 &U::host_dispose_handle, &U::get_callback_addr, &U::app>(utils);
    using A = PF_ANSICallbacks;
    offerNothing<&A::atan, &A::atan2, &A::ceil, &A::cos, &A::exp, &A::fabs, &A::floor, &A::fmod,
                 &A::hypot, &A::log, &A::log10, &A::pow, &A::sin, &A::sqrt, &A::tan, &A::sprintf,
                 &A::asin, &A::acos>(utils.ansi);
    // Must follow the poisoning of utils, which would overwrite it. A further callback the modules
    // come to need is set here in the same way and taken off the lists above.
    utils.ansi.strcpy = ansiSuite.strcpy;
}

// The input record and the extra record live on this stack frame, so the module may use them only
// until send() returns. The output record is the caller's and outlasts the command.
PF_Err Host::Impl::preRender(const PF_LRect& request, PF_PreRenderOutput& output,
                             A_short bitDepth) {
    PF_PreRenderInput input;
    poison(input);
    input.output_request = requestFor(request);
    input.bitdepth = bitDepth;
    input.gpu_data = nullptr;
    input.what_gpu = PF_GPU_Framework_NONE;
    input.device_index = 0;
    PF_PreRenderExtra extra{&input, &output, &preRenderCallbacks};
    return host.send(PF_Cmd_SMART_PRE_RENDER, &extra);
}

// All three values must match: time 1 with step 1 and scale 24 is refused. The log entry counts as
// much as the error, because send() fails a command that added one even when the module ignored
// the error and reported success.
PF_Err Host::Impl::atCurrentTime(const char* callback, A_long time, A_long step, A_u_long scale) {
    if (time == kCurrentTime && step == kTimeStep && scale == kTimeScale) {
        return PF_Err_NONE;
    }
    log().refusedCalls.push_back(std::string(callback) + " at time " + std::to_string(time) +
                                 ", step " + std::to_string(step) + ", scale " +
                                 std::to_string(scale) + "; in_data gives " +
                                 std::to_string(kCurrentTime) + ", " + std::to_string(kTimeStep) +
                                 ", " + std::to_string(kTimeScale));
    return PF_Err_BAD_CALLBACK_PARAM;
}

// Keeps the pointer it replaces, so when a command is sent while another is running, the outer one
// gets its host back. The destructor restores it on an exception too.
Host::Scope::Scope(Host& host) : previous_(Impl::current) { Impl::current = host.impl_.get(); }

Host::Scope::~Scope() { Impl::current = previous_; }

Host::Host(const Module& module) : impl_(std::make_unique<Impl>(*this)), module_(module) {
    fillInData(inData_, *impl_);
    fillOutData(outData_, module.propertyList().name);
    poison(layerCheckout_);
    // The layer starts out empty. renderFrame() puts the input's size and rectangles here, and
    // they stay for later commands.
    layerCheckout_.result_rect = PF_LRect{0, 0, 0, 0};
    layerCheckout_.max_result_rect = PF_LRect{0, 0, 0, 0};
    layerCheckout_.par = PF_RationalScale{1, 1};
    layerCheckout_.solid = 0;
    layerCheckout_.ref_width = 0;
    layerCheckout_.ref_height = 0;
    params_.push_back(layerParam());
    inData_.num_params = static_cast<A_long>(params_.size());
}

Host::~Host() = default;

PF_Err Host::send(PF_Cmd cmd, void* extra) {
    if (cmd == PF_Cmd_PARAMS_SETUP) {
        // Keeps the layer entry and drops the rest, so that a repeated setup starts afresh and the
        // count check below does not include parameters of an earlier one.
        params_.resize(1);
    }
    // Faults and the parameter list may have changed since the last command.
    inData_.pica_basicP = faults_.noBasicSuite ? nullptr : &impl_->basicSuite;
    inData_.num_params = static_cast<A_long>(params_.size());
    std::vector<PF_ParamDef*> list;
    // The pointers are collected anew for every command, because a change to params_ may move its
    // elements.
    for (PF_ParamDef& param : params_) {
        list.push_back(&param);
    }
    const std::size_t refusedBefore = log_.refusedCalls.size();
    PF_Err err;
    {
        const Scope scope(*this);
        // The output argument is null; smartRender() leaves the worlds in impl_ instead.
        err = module_.entryPoint()(cmd, &inData_, &outData_, list.data(), nullptr, extra);
    }
    // An error of the module's own is passed on unchanged. Only a success is overruled, for
    // instance when the log held two refused calls before the command and holds three after it.
    if (err == PF_Err_NONE && log_.refusedCalls.size() != refusedBefore) {
        return PF_Err_INVALID_CALLBACK;
    }
    // The layer entry is part of the count: a module that adds three parameters must answer 4.
    if (cmd == PF_Cmd_PARAMS_SETUP && err == PF_Err_NONE &&
        outData_.num_params != static_cast<A_long>(params_.size())) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    return err;
}

PF_Err Host::smartPreRender(const PF_LRect& request, PF_PreRenderOutput& output, A_short bitDepth) {
    return impl_->preRender(request, output, bitDepth);
}

PF_Err Host::smartRender(World& input, World& output, int bitDepth) {
    // The worlds are the caller's only for this command; the layer record describes the input
    // just as long.
    struct RenderWorlds {
        Host& host;
        RenderWorlds(Host& h, World& input, World& output) : host(h) {
            host.impl_->inputWorld = input.def();
            host.impl_->outputWorld = output.def();
            // Copies the layer record, not the pixels, so the parameter refers to the same memory
            // as the input world.
            host.params_[0].u.ld = *input.def();
        }
        // Runs on every way out, exceptions included. Without it the Host would keep pointers to
        // worlds the caller may already have destroyed.
        ~RenderWorlds() {
            host.impl_->inputWorld = nullptr;
            host.impl_->outputWorld = nullptr;
            host.params_[0].u.ld = PF_LayerDef{};
        }
    } worlds(*this, input, output);
    // The in record describes the input's size, while the output request below covers the output's
    // frame; the two may differ.
    inData_.width = input.width();
    inData_.height = input.height();
    inData_.extent_hint = frameOf(input);

    PF_SmartRenderInput in;
    poison(in);
    in.output_request = requestFor(frameOf(output));
    in.bitdepth = static_cast<A_short>(bitDepth);
    in.pre_render_data = nullptr;
    in.gpu_data = nullptr;
    in.what_gpu = PF_GPU_Framework_NONE;
    in.device_index = 0;
    PF_SmartRenderExtra extra{&in, &impl_->smartRenderCallbacks};
    return send(PF_Cmd_SMART_RENDER, &extra);
}

PF_Err Host::renderFrame(World& input, World& output, int bitDepth) {
    // The whole input layer is available, and at most all of it.
    layerCheckout_.result_rect = frameOf(input);
    layerCheckout_.max_result_rect = frameOf(input);
    layerCheckout_.ref_width = input.width();
    layerCheckout_.ref_height = input.height();
    PF_PreRenderOutput declared;
    clearPreRenderOutput(declared);
    // If the pre-render fails, its error is returned and no render command is sent.
    const PF_Err err = impl_->preRender(frameOf(output), declared, static_cast<A_short>(bitDepth));
    return err != PF_Err_NONE ? err : smartRender(input, output, bitDepth);
}

// The order matters: parameters are set up only after the global setup has succeeded, and the
// first error is returned.
PF_Err Host::setUp() {
    const PF_Err err = globalSetup();
    return err != PF_Err_NONE ? err : paramsSetup();
}

// Gives the index in the parameter list, where 0 is the layer, or -1 when nothing matches. Case is
// ignored, and of several equal names the first one wins.
int Host::findParam(const std::string& name) const {
    for (std::size_t i = 0; i < params_.size(); ++i) {
        const char* text = params_[i].name;
        // The search for the end stops at the size of the field, since a name that fills it has no
        // terminator.
        const std::size_t length = strnlen(text, sizeof params_[i].name);
        // An empty name would match the unnamed layer entry, so it is ruled out and gives -1.
        if (!name.empty() && sameWithoutCase(text, length, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns all bytes of the handle and does not stop at a zero: four bytes holding a, b and two
// zeros give a string of length 4. A handle missing from this host's table throws.
std::string Host::handleText(PF_Handle handle) const {
    const std::vector<std::uint8_t>* bytes = impl_->handles.find(handle);
    if (!bytes) {
        throw HostError("not a handle this host handed out");
    }
    return std::string(bytes->begin(), bytes->end());
}

std::size_t Host::handleSize(PF_Handle handle) const {
    const std::vector<std::uint8_t>* bytes = impl_->handles.find(handle);
    if (!bytes) {
        throw HostError("not a handle this host handed out");
    }
    return bytes->size();
}

}  // namespace host
}  // namespace zqf
