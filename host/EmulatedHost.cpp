#include "HostImpl.h"

#include <cctype>
#include <cstring>

namespace zqf {
namespace host {
namespace {

// The time of every checkout: frame 0 of a 24 frames per second composition.
constexpr A_long currentTime = 0;
constexpr A_long timeStep = 1;
constexpr A_u_long timeScale = 24;
// The effect API version the host speaks, the one the property lists declare.
constexpr A_short specMajor = 13;
constexpr A_short specMinor = 2;

PF_ParamDef layerParam() {
    PF_ParamDef layer{};
    layer.uu.id = 0;
    layer.param_type = PF_Param_LAYER;
    return layer;
}

PF_RenderRequest requestFor(const PF_LRect& rect) {
    PF_RenderRequest request{};
    request.rect = rect;
    request.channel_mask = PF_ChannelMask_ARGB;
    return request;
}

PF_LRect frameOf(const World& world) {
    return PF_LRect{0, 0, world.width(), world.height()};
}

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

thread_local Host::Impl* Host::Impl::current = nullptr;

Host::Impl::Impl(Host& owner)
    : host(owner),
      basicSuite(host::basicSuite()),
      ansiSuite(host::ansiSuite()),
      handleSuite(host::handleSuite()),
      utils(),
      preRenderCallbacks(host::preRenderCallbacks()),
      smartRenderCallbacks(host::smartRenderCallbacks()) {
    utils.ansi.sprintf = ansiSuite.sprintf;
    utils.ansi.strcpy = ansiSuite.strcpy;
}

PF_Err Host::Impl::preRender(const PF_LRect& request, PF_PreRenderOutput& output,
                             A_short bitDepth) {
    PF_PreRenderInput input{};
    input.output_request = requestFor(request);
    input.bitdepth = bitDepth;
    PF_PreRenderExtra extra{&input, &output, &preRenderCallbacks};
    return host.send(PF_Cmd_SMART_PRE_RENDER, &extra);
}

Host::Scope::Scope(Host& host) : previous_(Impl::current) {
    Impl::current = host.impl_.get();
}

Host::Scope::~Scope() {
    Impl::current = previous_;
}

Host::Host(const Module& module)
    : impl_(std::make_unique<Impl>(*this)), module_(module), inData_(), outData_() {
    inData_.inter = interactCallbacks();
    inData_.utils = &impl_->utils;
    inData_.effect_ref = impl_->ref();
    inData_.version = PF_SpecVersion{specMajor, specMinor};
    inData_.current_time = currentTime;
    inData_.time_step = timeStep;
    inData_.local_time_step = timeStep;
    inData_.total_time = timeStep;
    inData_.time_scale = timeScale;
    inData_.downsample_x = PF_RationalScale{1, 1};
    inData_.downsample_y = PF_RationalScale{1, 1};
    inData_.pixel_aspect_ratio = PF_RationalScale{1, 1};
    inData_.pica_basicP = &impl_->basicSuite;
    layerCheckout.par = PF_RationalScale{1, 1};
    params_.push_back(layerParam());
    inData_.num_params = static_cast<A_long>(params_.size());
}

Host::~Host() = default;

PF_Err Host::send(PF_Cmd cmd, void* extra) {
    if (cmd == PF_Cmd_PARAMS_SETUP) {
        params_.resize(1);
    }
    // Faults and the parameter list may have changed since the last command.
    inData_.pica_basicP = faults.noBasicSuite ? nullptr : &impl_->basicSuite;
    inData_.num_params = static_cast<A_long>(params_.size());
    std::vector<PF_ParamDef*> list;
    for (PF_ParamDef& param : params_) {
        list.push_back(&param);
    }
    PF_Err err;
    {
        const Scope scope(*this);
        err = module_.entryPoint()(cmd, &inData_, &outData_, list.data(), nullptr, extra);
    }
    if (cmd == PF_Cmd_PARAMS_SETUP && err == PF_Err_NONE &&
        outData_.num_params != static_cast<A_long>(params_.size())) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    return err;
}

PF_Err Host::smartPreRender(const PF_LRect& request, PF_PreRenderOutput& output,
                            A_short bitDepth) {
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
            host.params_[0].u.ld = *input.def();
        }
        ~RenderWorlds() {
            host.impl_->inputWorld = nullptr;
            host.impl_->outputWorld = nullptr;
            host.params_[0].u.ld = PF_LayerDef{};
        }
    } worlds(*this, input, output);
    inData_.width = input.width();
    inData_.height = input.height();
    inData_.extent_hint = frameOf(input);

    PF_SmartRenderInput in{};
    in.output_request = requestFor(frameOf(output));
    in.bitdepth = static_cast<A_short>(bitDepth);
    PF_SmartRenderExtra extra{&in, &impl_->smartRenderCallbacks};
    return send(PF_Cmd_SMART_RENDER, &extra);
}

PF_Err Host::renderFrame(World& input, World& output, int bitDepth) {
    // The whole input layer is available, and at most all of it.
    layerCheckout.result_rect = frameOf(input);
    layerCheckout.max_result_rect = frameOf(input);
    layerCheckout.ref_width = input.width();
    layerCheckout.ref_height = input.height();
    PF_PreRenderOutput declared{};
    const PF_Err err =
        impl_->preRender(frameOf(output), declared, static_cast<A_short>(bitDepth));
    return err != PF_Err_NONE ? err : smartRender(input, output, bitDepth);
}

PF_Err Host::setUp() {
    const PF_Err err = globalSetup();
    return err != PF_Err_NONE ? err : paramsSetup();
}

int Host::findParam(const std::string& name) const {
    for (std::size_t i = 0; i < params_.size(); ++i) {
        const char* text = params_[i].name;
        const std::size_t length = strnlen(text, sizeof params_[i].name);
        if (!name.empty() && sameWithoutCase(text, length, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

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
