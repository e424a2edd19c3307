/*
 * Puts one list of settings and pixels through either edition of an effect, so that tests can
 * compare the results. Settings go by label: one path looks up the OFX parameter with that label
 * and sets it on an instance, the other writes into the AE host's parameter records. The AE path
 * then renders the pixels as a frame one row high and returns them in R, G, B, A order.
 */
#include "OfxSupport.h"

#include "EmulatedHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace zqf {
namespace test {

// A variable that is set but empty counts as unset.
std::string ofxBundle() {
    const char* dir = std::getenv("ZQF_MODULE_DIR");
    if (!dir || !*dir) return ZQF_OFX_BUNDLE;
    return std::string(dir) + "/ZQF.ofx.bundle";
}

const Edition kClamp = {"ZQF Clamp", "com.quillonworks.ZQFClamp", ZQF_CLAMP_MODULE};
const Edition kSoftClip = {"ZQF Soft Clip", "com.quillonworks.ZQFSoftClip", ZQF_SOFT_CLIP_MODULE};

std::string ofxParamName(const ofxhost::Effect& effect, const std::string& label) {
    for (const std::string& name : effect.params().names()) {
        if (effect.params().param(name).properties().getString(kOfxPropLabel) == label) {
            return name;
        }
    }
    throw ofxhost::OfxHostError("no parameter is shown as " + label);
}

void applySettings(ofxhost::Instance& instance, const std::vector<Setting>& settings) {
    for (const Setting& s : settings) {
        const std::string name = ofxParamName(instance.effect(), s.name);
        const bool choice = instance.effect().params().param(name).type() == kOfxParamTypeChoice;
        // A popup's 4 becomes choice 3. Nothing is clamped, so 0 goes in as -1 and 7 as 6, as the
        // out-of-range cases need.
        EXPECT_TRUE(instance.setValue(name, choice ? s.value - 1 : s.value).ok()) << s.name;
    }
}

namespace {

// One module per file for the whole test program: loading it is the slow part.
const host::Module& module(const Edition& edition) {
    static std::unique_ptr<host::Module> clamp, softClip;
    // Chosen by the address of the edition, not its contents: pass kClamp or kSoftClip themselves,
    // since a copy of kClamp would select the soft clip module.
    std::unique_ptr<host::Module>& m = &edition == &kClamp ? clamp : softClip;
    if (!m) m.reset(new host::Module(edition.aeModule));
    return *m;
}

void applyAe(host::Host& host, const std::vector<Setting>& settings) {
    for (const Setting& s : settings) {
        const int index = host.findParam(s.name);
        // Index 0 is refused along with a failed lookup. The assertion leaves only this function,
        // so the caller still renders after the failure is recorded.
        ASSERT_GT(index, 0) << s.name;
        PF_ParamDef& def = host.params()[static_cast<std::size_t>(index)];
        switch (def.param_type) {
        case PF_Param_CHECKBOX:
            def.u.bd.value = static_cast<PF_Boolean>(s.value);
            break;
        case PF_Param_POPUP:
            def.u.pd.value = static_cast<A_long>(s.value);
            break;
        case PF_Param_FLOAT_SLIDER:
            def.u.fs_d.value = s.value;
            break;
        default:
            FAIL() << s.name << " is no parameter with a value";
        }
    }
}

template <class AePixel, class Pixel>
std::vector<Pixel> render(const Edition& edition, const std::vector<Setting>& settings,
                          const std::vector<Pixel>& input, int depth) {
    // A new host per call keeps settings from carrying over; setUp comes first because it
    // registers the parameters that applyAe looks up.
    host::Host host(module(edition));
    EXPECT_EQ(host.setUp(), PF_Err_NONE);
    applyAe(host, settings);
    // 943 input pixels make a 943 x 1 frame, so index k is simply column k.
    const int width = static_cast<int>(input.size());
    host::World in(width, 1, depth), out(width, 1, depth);
    for (int x = 0; x < width; ++x) {
        const Pixel& p = input[static_cast<std::size_t>(x)];
        in.at<AePixel>(x, 0) = {p[3], p[0], p[1], p[2]};
    }
    EXPECT_EQ(host.renderFrame(in, out, depth), PF_Err_NONE);
    std::vector<Pixel> output(input.size());
    for (int x = 0; x < width; ++x) {
        const AePixel& p = out.at<AePixel>(x, 0);
        output[static_cast<std::size_t>(x)] = {p.red, p.green, p.blue, p.alpha};
    }
    return output;
}

}  // namespace

std::vector<Pixel8> aeRender(const Edition& edition, const std::vector<Setting>& settings,
                             const std::vector<Pixel8>& input) {
    // The depth has to agree with the pixel type, which render uses to address the frame's memory.
    return render<PF_Pixel8>(edition, settings, input, 8);
}

std::vector<PixelFloat> aeRender(const Edition& edition, const std::vector<Setting>& settings,
                                 const std::vector<PixelFloat>& input) {
    return render<PF_PixelFloat>(edition, settings, input, 32);
}

}  // namespace test
}  // namespace zqf
