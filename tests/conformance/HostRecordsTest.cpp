// The records the emulated host hands a module, as the application fills them: the fields the
// application sets hold plausible values, reserved and unused bytes hold the poison, every slot
// the modules must never call is refused by name, and a command in which a module made a refused
// call fails. Offsets here are the application's, written out rather than taken from the
// declarations, so a declaration that moved a member shows up here too.
#include "EmulatedHost.h"
#include "ModuleFiles.h"
#include "NeverCalled.h"
#include "Poison.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using zqf::host::Host;
using zqf::host::Module;
using zqf::host::World;

const Module& clampModule() {
    static const Module module(zqf::test::moduleFile(ZQF_CLAMP_MODULE));
    return module;
}

// True when every byte of [offset, offset + length) of the record holds the poison.
bool poisoned(const void* record, std::size_t offset, std::size_t length) {
    const auto* bytes = static_cast<const std::uint8_t*>(record) + offset;
    for (std::size_t i = 0; i < length; ++i) {
        if (bytes[i] != zqf::host::kPoisonByte) {
            return false;
        }
    }
    return true;
}

template <class T>
T at(const void* record, std::size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const std::uint8_t*>(record) + offset, sizeof value);
    return value;
}

TEST(HostRecords, InDataCarriesWhatTheApplicationSets) {
    Host host(clampModule());
    const PF_InData& in = host.inData();
    EXPECT_EQ(at<A_short>(&in, 196), 13);         // version.major
    EXPECT_EQ(at<A_short>(&in, 198), 28);         // version.minor
    EXPECT_EQ(at<A_long>(&in, 204), 0x5A514648);  // appl_id 'ZQFH'
    EXPECT_NE(at<A_long>(&in, 200), 0);           // serial_num
    EXPECT_EQ(at<A_long>(&in, 192), PF_Quality_HI);
    EXPECT_EQ(at<A_long>(&in, 208), 1);      // num_params: the layer
    EXPECT_EQ(at<A_long>(&in, 224), 0);      // current_time
    EXPECT_EQ(at<A_long>(&in, 228), 1);      // time_step
    EXPECT_EQ(at<A_u_long>(&in, 240), 24u);  // time_scale
    EXPECT_EQ(at<A_long>(&in, 284), 1);      // downsample_x.num
    EXPECT_EQ(at<A_u_long>(&in, 288), 1u);   // downsample_x.den
    EXPECT_EQ(at<void*>(&in, 176), static_cast<void*>(in.utils));
    EXPECT_EQ(at<void*>(&in, 184), static_cast<void*>(in.effect_ref));
    EXPECT_EQ(at<void*>(&in, 384), static_cast<void*>(in.pica_basicP));
    EXPECT_NE(in.pica_basicP, nullptr);
}

TEST(HostRecords, ReservedAndUnusedBytesHoldThePoison) {
    Host host(clampModule());
    World world(2, 2, 8);
    struct Case {
        const char* what;
        const void* record;
        std::size_t offset, length;
    };
    const Case cases[] = {
        {"in_data.reserved", &host.inData(), 212, 4},
        {"in_data.what_cpu, what_fpu", &host.inData(), 216, 8},
        {"in_data padding before src_snd", &host.inData(), 348, 4},
        {"in_data.src_snd", &host.inData(), 352, 32},
        {"in_data padding at the end", &host.inData(), 404, 4},
        {"out_data padding before dest_snd", &host.outData(), 364, 4},
        {"out_data.dest_snd", &host.outData(), 368, 32},
        {"utils->ansi.ansi_procs", host.inData().utils, 208 + 152, 4},
        {"world reserved0, reserved1", world.def(), 0, 16},
        {"world reserved_long1", world.def(), 72, 4},
        {"world reserved_long4", world.def(), 80, 8},
        {"world reserved_long2", world.def(), 96, 8},
        {"world reserved_long3, dephault", world.def(), 112, 8},
        {"layer parameter's unused", &host.params()[0], 52, 4},
        {"checkout result's reservedB", &host.layerCheckout_, 41, 3},
        {"checkout result's reserved", &host.layerCheckout_, 52, 24},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(poisoned(c.record, c.offset, c.length)) << c.what;
    }
}

TEST(HostRecords, SlotsTheModulesNeverCallAreRefusedByName) {
    Host host(clampModule());
    const Host::Scope scope(host);
    const PF_InteractCallbacks& inter = host.inData().inter;
    const PF_UtilCallbacks& utils = *host.inData().utils;
    const PF_ProgPtr ref = host.inData().effect_ref;
    char buffer[16] = "untouched";
    struct Case {
        std::function<bool()> failed;  // calls the slot, true when the call failed
        const char* refused;
    };
    const Case cases[] = {
        {[&] { return inter.register_ui(ref, nullptr) == PF_Err_INVALID_CALLBACK; },
         "PF_InteractCallbacks slot at byte 40"},
        {[&] {
             return inter.get_audio_data(ref, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr) == PF_Err_INVALID_CALLBACK;
         },
         "PF_InteractCallbacks slot at byte 64"},
        {[&] { return reinterpret_cast<PF_Err (*)()>(inter.reserved_str[1])() != PF_Err_NONE; },
         "PF_InteractCallbacks slot at byte 80"},
        {[&] { return reinterpret_cast<PF_Err (*)()>(inter.reserved[9])() != PF_Err_NONE; },
         "PF_InteractCallbacks slot at byte 168"},
        {[&] { return utils.begin_sampling(ref, 0, 0, nullptr) == PF_Err_INVALID_CALLBACK; },
         "PF_UtilCallbacks slot at byte 0"},
        {[&] {
             return reinterpret_cast<PF_Err (*)()>(utils.get_batch_func_is_deprecated)() !=
                    PF_Err_NONE;
         },
         "PF_UtilCallbacks slot at byte 24"},
        {[&] { return utils.host_new_handle(8) == nullptr; }, "PF_UtilCallbacks slot at byte 160"},
        {[&] { return utils.app(ref, 1, 2, 3) == PF_Err_INVALID_CALLBACK; },
         "PF_UtilCallbacks slot at byte 200"},
        {[&] { return utils.ansi.sqrt(4.0) != 2.0; }, "PF_ANSICallbacks slot at byte 104"},
        {[&] {
             utils.ansi.sprintf(buffer, "%d", 7);
             return std::string(buffer) == "untouched";
         },
         "PF_ANSICallbacks slot at byte 120"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_TRUE(c.failed()) << c.refused;
        expected.push_back(c.refused);
    }
    EXPECT_EQ(host.log().refusedCalls, expected);
    // The one utility the modules borrow works.
    EXPECT_EQ(utils.ansi.strcpy(buffer, "copied"), buffer);
    EXPECT_STREQ(buffer, "copied");
    EXPECT_EQ(host.log().refusedCalls.size(), expected.size());
}

// The module ignores strcpy's result, as it may: the command fails all the same.
TEST(HostRecords, ACommandInWhichAModuleMadeARefusedCallFails) {
    Host host(clampModule());
    ASSERT_EQ(host.globalSetup(), PF_Err_NONE);
    host.inData().utils->ansi.strcpy = zqf::host::NeverCalled<&PF_ANSICallbacks::strcpy>::call;
    EXPECT_EQ(host.paramsSetup(), PF_Err_INVALID_CALLBACK);
    ASSERT_FALSE(host.log().refusedCalls.empty());
    for (const std::string& call : host.log().refusedCalls) {
        EXPECT_EQ(call, "PF_ANSICallbacks slot at byte 128");
    }
}

// A module that read the time from anywhere but in_data's current time, step and scale asks for
// a time the host does not have.
TEST(HostRecords, CheckoutsAtAnotherTimeAreRefused) {
    struct Case {
        const char* what;
        std::function<void(PF_InData&)> change;
        const char* refused;
    };
    const Case cases[] = {
        {"current_time", [](PF_InData& in) { in.current_time = 3; },
         "checkout_layer at time 3, step 1, scale 24; in_data gives 0, 1, 24"},
        {"time_step", [](PF_InData& in) { in.time_step = 2; },
         "checkout_layer at time 0, step 2, scale 24; in_data gives 0, 1, 24"},
        {"time_scale", [](PF_InData& in) { in.time_scale = 25; },
         "checkout_layer at time 0, step 1, scale 25; in_data gives 0, 1, 24"},
    };
    for (const Case& c : cases) {
        Host host(clampModule());
        ASSERT_EQ(host.setUp(), PF_Err_NONE);
        c.change(host.inData());
        World in(2, 2, 8), out(2, 2, 8);
        EXPECT_EQ(host.renderFrame(in, out, 8), PF_Err_BAD_CALLBACK_PARAM) << c.what;
        EXPECT_EQ(host.log().refusedCalls, std::vector<std::string>{c.refused}) << c.what;
    }

    Host host(clampModule());
    ASSERT_EQ(host.setUp(), PF_Err_NONE);
    PF_ParamDef record{};
    EXPECT_EQ(host.inData().inter.checkout_param(host.inData().effect_ref, 1, 0, 1, 30, &record),
              PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(host.log().refusedCalls,
              std::vector<std::string>{
                  "checkout_param at time 0, step 1, scale 30; in_data gives 0, 1, 24"});
}

}  // namespace
