// The emulated host's own behaviour: worlds, the parameter list, the interaction callbacks, the
// suites and handles, the worlds it hands out, fresh copies of a module, and two hosts at once.
// The clamp module is only the vehicle here; its effect is tested elsewhere.
#include "EmulatedHost.h"
#include "HostError.h"
#include "ModuleFiles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

using zqf::host::Host;
using zqf::host::HostError;
using zqf::host::Module;
using zqf::host::World;

// The module is loaded on the first call and kept until the process ends, so the tests that use it
// share one copy and whatever state an earlier global setup left in it. A test that needs a module
// in its unprepared state must load its own, as AFreshCopyHasNeverRunGlobalSetup does.
const Module& clampModule() {
    static const Module module(zqf::test::moduleFile(ZQF_CLAMP_MODULE));
    return module;
}

TEST(HostWorld, RowsHoldTheirPixelsAndThePadding) {
    struct Case {
        int width, height, depth;
        std::size_t padding, rowBytes, pixelBytes;
    };
    // A row takes width * pixelBytes + padding bytes: 5 pixels of 8 bytes with 6 of padding give
    // 46. Depth 24 is laid out with the 4-byte pixels of depth 8. A world of width 0 still has
    // rows made of padding alone, here 4 bytes each, and one of height 0 keeps its rowbytes of 64
    // but owns no bytes.
    const Case cases[] = {
        {3, 2, 8, 0, 12, 4},  {3, 2, 8, 1, 13, 4},   {5, 4, 16, 0, 40, 8},
        {5, 4, 16, 6, 46, 8}, {2, 3, 32, 0, 32, 16}, {2, 3, 32, 3, 35, 16},
        {3, 2, 24, 0, 12, 4}, {0, 2, 8, 4, 4, 4},    {4, 0, 32, 0, 64, 16},
    };
    for (const Case& c : cases) {
        World w(c.width, c.height, c.depth, c.padding);
        const PF_EffectWorld& def = *w.def();
        EXPECT_EQ(def.rowbytes, static_cast<A_long>(c.rowBytes)) << c.depth << "/" << c.padding;
        EXPECT_EQ(def.width, c.width);
        EXPECT_EQ(def.height, c.height);
        EXPECT_EQ(w.bytes().size(), c.rowBytes * static_cast<std::size_t>(c.height));
        // An empty world has neither a first nor a last pixel to take the address of, so only its
        // sizes are compared.
        if (c.width > 0 && c.height > 0) {
            EXPECT_EQ(reinterpret_cast<std::uint8_t*>(def.data), w.bytes().data());
            const std::uint8_t* last = w.pixel(c.width - 1, c.height - 1);
            // For the 5 by 4 world of 16-bit pixels with 6 bytes of padding, the last pixel starts
            // at 3 * 46 + 4 * 8 = 170.
            EXPECT_EQ(static_cast<std::size_t>(last - w.pixel(0, 0)),
                      (c.height - 1) * c.rowBytes + (c.width - 1) * c.pixelBytes);
            // The last row carries its padding too. In that same world 170 + 8 + 6 = 184, which is
            // 4 rows of 46 bytes.
            EXPECT_EQ(last + c.pixelBytes + c.padding, w.bytes().data() + w.bytes().size());
        }
    }
}

TEST(HostWorld, RefusesWorldsItCannotDescribe) {
    EXPECT_THROW(World(-1, 2, 8), HostError);
    EXPECT_THROW(World(2, -1, 8), HostError);
    // rowbytes is 32 bits: 2^29 float pixels need 2^33 bytes a row.
    EXPECT_THROW(World(1 << 29, 1, 32), HostError);
}

// No command is sent here: the constructor alone must leave the input layer as parameter 0 and the
// times that the checkouts in the other tests repeat as 0, 1, 24.
TEST(HostSetup, StartsWithTheLayerAndFixedTimes) {
    Host host(clampModule());
    ASSERT_EQ(host.params().size(), 1u);
    EXPECT_EQ(host.params()[0].param_type, PF_Param_LAYER);
    EXPECT_EQ(host.params()[0].uu.id, 0);
    const PF_InData& in = host.inData();
    EXPECT_NE(in.effect_ref, nullptr);
    EXPECT_NE(in.pica_basicP, nullptr);
    EXPECT_EQ(in.num_params, 1);
    EXPECT_EQ(in.current_time, 0);
    EXPECT_EQ(in.time_step, 1);
    EXPECT_EQ(in.time_scale, 24u);
}

TEST(HostSetup, KeepsTheRecordsTheModuleAddsAndStartsOverEachTime) {
    Host host(clampModule());
    ASSERT_EQ(host.setUp(), PF_Err_NONE);
    const std::size_t count = host.params().size();
    EXPECT_EQ(static_cast<A_long>(count), host.outData().num_params);
    // The layer at index 0 comes from the host and not from add_param, so the module makes one
    // call fewer than there are records.
    EXPECT_EQ(host.log().addParamCalls, static_cast<int>(count) - 1);
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(host.params()[i].uu.id, static_cast<A_long>(i));
    }
    // A second setup must drop the records of the first. If it appended to them, the list would
    // grow to 2 * count - 1.
    ASSERT_EQ(host.paramsSetup(), PF_Err_NONE);
    EXPECT_EQ(host.params().size(), count);
    std::size_t named = 1;
    // The search starts after the layer and passes over records without a name. The bound is
    // tested first, so the loop never reads past the last record.
    while (named < count && host.params()[named].name[0] == '\0') {
        ++named;
    }
    // This must be fatal, because the next line indexes the list with named.
    ASSERT_LT(named, count);
    std::string upper = host.params()[named].name;
    for (char& c : upper) {
        // toupper is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast to unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Looking up the upper-case form shows that findParam ignores case.
    EXPECT_EQ(host.findParam(upper), static_cast<int>(named)) << upper;
    EXPECT_EQ(host.findParam("no such parameter"), -1);
    EXPECT_EQ(host.findParam(""), -1);
}

// The fault is armed before setUp and counts calls from 1. With k = 3 the layer and two additions
// are stored and the third call is refused, which leaves 3 records. A call count above k would
// mean that the module went on after the error.
TEST(HostSetup, AddParamFailsOnTheCallItIsToldTo) {
    for (int k = 1; k <= 3; ++k) {
        Host host(clampModule());
        host.faults_.addParamFailsOnCall = k;
        host.faults_.error = PF_Err_OUT_OF_MEMORY;
        EXPECT_EQ(host.setUp(), PF_Err_OUT_OF_MEMORY) << k;
        EXPECT_EQ(host.log().addParamCalls, k);
        EXPECT_EQ(host.params().size(), static_cast<std::size_t>(k));
    }
}

TEST(HostCallbacks, AddParamAppendsOnlyAtTheEnd) {
    Host host(clampModule());
    // The interaction callbacks take effect_ref and find their host through it, so this test needs
    // no Scope, unlike the suite tests below.
    const PF_InteractCallbacks& inter = host.inData().inter;
    PF_ParamDef def{};
    std::strcpy(def.name, "Extra");
    def.uu.id = 1;
    struct Case {
        PF_ProgPtr ref;
        PF_ParamIndex index;
        PF_ParamDef* def;
        PF_Err result;
        std::size_t count;
    };
    const PF_ProgPtr ref = host.inData().effect_ref;
    // Only index -1 appends. Even 0 and the out-of-range 3 are refused, although the list holds
    // one record. The accepted call has to come last, since the rows before it expect the list to
    // be still at its single layer.
    const Case cases[] = {
        {ref, 0, &def, PF_Err_INVALID_INDEX, 1},
        {ref, 3, &def, PF_Err_INVALID_INDEX, 1},
        {ref, -2, &def, PF_Err_INVALID_INDEX, 1},
        {ref, -1, nullptr, PF_Err_BAD_CALLBACK_PARAM, 1},
        {nullptr, -1, &def, PF_Err_BAD_CALLBACK_PARAM, 1},
        {ref, -1, &def, PF_Err_NONE, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inter.add_param(c.ref, c.index, c.def), c.result) << c.index;
        EXPECT_EQ(host.params().size(), c.count) << c.index;
    }
    EXPECT_STREQ(host.params()[1].name, "Extra");
}

TEST(HostCallbacks, CheckoutCopiesRecordsInRangeAndCheckinTakesThemBack) {
    Host host(clampModule());
    ASSERT_EQ(host.setUp(), PF_Err_NONE);
    const PF_InteractCallbacks& inter = host.inData().inter;
    const PF_ProgPtr ref = host.inData().effect_ref;
    const A_long count = static_cast<A_long>(host.params().size());
    // count is the first index past the end, so the loop tries both edges of the valid range and
    // one value far outside it.
    for (A_long index : {-1, count, count + 100}) {
        PF_ParamDef record{};
        EXPECT_EQ(inter.checkout_param(ref, index, 0, 1, 24, &record), PF_Err_INVALID_INDEX);
    }
    EXPECT_EQ(inter.checkout_param(ref, 1, 0, 1, 24, nullptr), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(inter.checkout_param(nullptr, 1, 0, 1, 24, nullptr), PF_Err_BAD_CALLBACK_PARAM);

    PF_ParamDef record{};
    ASSERT_EQ(inter.checkout_param(ref, count - 1, 0, 1, 24, &record), PF_Err_NONE);
    // The comparison covers the whole record byte by byte, so a checkout that filled in only some
    // members would fail here.
    EXPECT_EQ(std::memcmp(&record, &host.params()[count - 1], sizeof record), 0);
    EXPECT_EQ(inter.checkin_param(ref, &record), PF_Err_NONE);
    EXPECT_EQ(inter.checkin_param(ref, nullptr), PF_Err_BAD_CALLBACK_PARAM);

    // These two faults are chosen by parameter index, whereas addParamFailsOnCall goes by the
    // number of the call.
    host.faults_.checkoutParamFailsAt = 2;
    host.faults_.checkinParamFailsAt = count - 1;
    EXPECT_EQ(inter.checkout_param(ref, 2, 0, 1, 24, &record), host.faults_.error);
    // The refused checkout of parameter 2 has not made record stand for it: this check-in is still
    // logged as count - 1, and that is why checkinParamFailsAt catches it.
    EXPECT_EQ(inter.checkin_param(ref, &record), host.faults_.error);
    // Failed checkouts are logged as well, including the one with a null record. The call with a
    // null effect_ref leaves no entry because no host can be found to log it.
    EXPECT_EQ(host.log().checkedOut, (std::vector<int>{-1, count, count + 100, 1, count - 1, 2}));
    // The refused check-in is logged like the successful one, but the check-in of a null record is
    // not.
    EXPECT_EQ(host.log().checkedIn, (std::vector<int>{count - 1, count - 1}));
}

TEST(HostSuites, AreGivenByNameAndVersionToTheCurrentHost) {
    Host host(clampModule());
    SPBasicSuite* basic = host.inData().pica_basicP;
    const void* suite = nullptr;
    // Outside a command and outside a Scope no host is current.
    EXPECT_NE(basic->AcquireSuite(kPFANSISuite, 1, &suite), kSPNoError);

    // AcquireSuite has no effect_ref argument, so the host that answers is the current one. The
    // Scope makes this host current for the rest of the test.
    const Host::Scope scope(host);
    struct Case {
        const char* name;
        A_long version;
        bool given;
    };
    // Name and version must both match: each known suite is also asked for with the other's
    // version, and one name is unknown to the host.
    const Case cases[] = {
        {kPFANSISuite, 1, true},    {kPFHandleSuite, 2, true},    {kPFANSISuite, 2, false},
        {kPFHandleSuite, 1, false}, {"PF World Suite", 2, false},
    };
    for (const Case& c : cases) {
        // Cleared on each pass, so that a pointer from an earlier case can't pass for one given
        // now.
        suite = nullptr;
        const SPErr err = basic->AcquireSuite(c.name, c.version, &suite);
        EXPECT_EQ(err == kSPNoError, c.given) << c.name << " " << c.version;
        EXPECT_EQ(suite != nullptr, c.given) << c.name << " " << c.version;
    }
    // Requests that were refused leave no entry, so of the five only two appear.
    EXPECT_EQ(host.log().acquired,
              (std::vector<std::string>{"PF ANSI Suite/1", "PF Handle Suite/2"}));
    EXPECT_EQ(basic->ReleaseSuite(kPFANSISuite, 1), kSPNoError);
    EXPECT_NE(basic->ReleaseSuite(kPFANSISuite, 1), kSPNoError);  // released once already
    // The release log also keeps the second, failed attempt. Comparing acquired with released
    // therefore exposes a module that gives a suite back twice.
    EXPECT_EQ(host.log().released,
              (std::vector<std::string>{"PF ANSI Suite/1", "PF ANSI Suite/1"}));
}

TEST(HostSuites, FaultsRefuseOrEmptyASuite) {
    Host host(clampModule());
    const Host::Scope scope(host);
    SPBasicSuite* basic = host.inData().pica_basicP;
    const void* suite = &host;

    host.faults_.unavailableSuite = kPFHandleSuite;
    EXPECT_EQ(basic->AcquireSuite(kPFHandleSuite, 2, &suite), host.faults_.error);
    EXPECT_EQ(basic->AcquireSuite(kPFANSISuite, 1, &suite), kSPNoError);
    // Cleared so that the next request for the handle suite meets nullSuite alone.
    host.faults_.unavailableSuite.clear();

    // This fault reports success and yet hands out a null pointer, so a module that checks only
    // the error code would go on to use it.
    host.faults_.nullSuite = true;
    EXPECT_EQ(basic->AcquireSuite(kPFHandleSuite, 2, &suite), kSPNoError);
    EXPECT_EQ(suite, nullptr);
    // Only the suite actually handed out counts as acquired.
    EXPECT_EQ(host.log().acquired, (std::vector<std::string>{"PF ANSI Suite/1"}));

    host.faults_.noBasicSuite = true;
    EXPECT_EQ(host.about(), PF_Err_BAD_CALLBACK_PARAM);
    // nullSuite is still set during the command above, so the error alone doesn't tell the two
    // faults apart. The null pointer in in_data shows that noBasicSuite took effect.
    EXPECT_EQ(host.inData().pica_basicP, nullptr);
}

TEST(HostSuites, AnsiFunctionsWriteAsTheCLibrary) {
    Host host(clampModule());
    const Host::Scope scope(host);
    const void* suite = nullptr;
    ASSERT_EQ(host.inData().pica_basicP->AcquireSuite(kPFANSISuite, 1, &suite), kSPNoError);
    const auto* ansi = static_cast<const PF_ANSICallbacksSuite1*>(suite);
    char buffer[64];
    // sprintf returns the length without the terminator: 9 characters for "Name v3.0", one for the
    // carriage return and 4 for "Text" make 14.
    EXPECT_EQ(ansi->sprintf(buffer, "%s v%d.%d\r%s", "Name", 3, 0, "Text"), 14);
    EXPECT_STREQ(buffer, "Name v3.0\rText");
    EXPECT_EQ(ansi->strcpy(buffer, "copied"), buffer);
    EXPECT_STREQ(buffer, "copied");
    // The suite and the older utility table must offer the very same function, not merely two that
    // behave alike.
    EXPECT_EQ(host.inData().utils->ansi.strcpy, ansi->strcpy);
    EXPECT_EQ(ansi->pow(2.0, 10.0), 1024.0);
}

TEST(HostHandles, HoldTheirBytesUntilTheHostEnds) {
    Host host(clampModule());
    const Host::Scope scope(host);
    const void* suite = nullptr;
    ASSERT_EQ(host.inData().pica_basicP->AcquireSuite(kPFHandleSuite, 2, &suite), kSPNoError);
    const auto* handles = static_cast<const PF_HandleSuite1*>(suite);

    const PF_Handle h = handles->host_new_handle(28);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(host.handleSize(h), 28u);
    EXPECT_EQ(handles->host_get_handle_size(h), 28u);
    std::strcpy(static_cast<char*>(handles->host_lock_handle(h)), "All Dependencies requested.");
    // The text is 27 characters long and the block 28 bytes. handleText returns the whole block,
    // so the expected string is built with an explicit length to take in the terminator.
    EXPECT_EQ(host.handleText(h), std::string("All Dependencies requested.", 28));

    // Resizing takes the address of the handle and may change it, so the test goes on with resized
    // and no longer with h.
    PF_Handle resized = h;
    ASSERT_EQ(handles->host_resize_handle(4, &resized), PF_Err_NONE);
    // Shrinking keeps the leading bytes. The four left are "All " with its blank and no
    // terminator, so the text's length has to come from the block's size.
    EXPECT_EQ(host.handleText(resized), "All ");

    const PF_Handle empty = handles->host_new_handle(1);
    // The host does not zero new blocks, so a module that copies no terminator shows it.
    EXPECT_NE(host.handleText(empty), std::string(1, '\0'));
    handles->host_dispose_handle(empty);
    EXPECT_THROW(host.handleSize(empty), HostError);

    host.faults_.newHandleFails = true;
    EXPECT_EQ(handles->host_new_handle(8), nullptr);
    // The refused allocation counts too: 28 bytes, 1 byte and the failed 8 make three.
    EXPECT_EQ(host.log().newHandles, 3);
    PF_Handle foreign = nullptr;
    EXPECT_THROW(host.handleText(foreign), HostError);
    EXPECT_NE(handles->host_resize_handle(4, &foreign), PF_Err_NONE);
}

TEST(HostRender, HandsOutTheCallersWorldsForTheWholeFrame) {
    Host host(clampModule());
    ASSERT_EQ(host.setUp(), PF_Err_NONE);
    World in(6, 4, 8, 3), out(6, 4, 8, 3);
    ASSERT_EQ(host.renderFrame(in, out, 8), PF_Err_NONE);
    EXPECT_EQ(host.log().layerCheckouts, 1);
    EXPECT_EQ(host.log().pixelCheckouts, 1);
    EXPECT_EQ(host.log().outputCheckouts, 1);
    // The request covers the full frame in pixels, with right and bottom one past the last column
    // and row. The 3 bytes of row padding play no part in it.
    const PF_LRect& asked = host.log().lastRequest.rect;
    EXPECT_EQ(asked.left, 0);
    EXPECT_EQ(asked.top, 0);
    EXPECT_EQ(asked.right, 6);
    EXPECT_EQ(asked.bottom, 4);
    EXPECT_EQ(host.layerCheckout_.max_result_rect.right, 6);
    EXPECT_EQ(host.layerCheckout_.max_result_rect.bottom, 4);
    // Outside a render the layer record describes no world.
    EXPECT_EQ(host.params()[0].u.ld.data, nullptr);
}

// An 8-bit frame of the one pixel that shows which kernel ran: the diagnostic fill turns it
// into (200, 255, 20, 20).
PF_Pixel renderOnePixel(Host& host) {
    World in(1, 1, 8), out(1, 1, 8);
    // The members run alpha, red, green, blue. The input has red 10 and blue 31, so a pixel from
    // the diagnostic fill differs from it in both.
    in.at<PF_Pixel>(0, 0) = PF_Pixel{200, 10, 20, 31};
    // A fatal ASSERT can't be used in a function that returns a value, so a failed render is
    // reported here and the caller still gets the pixel.
    EXPECT_EQ(host.renderFrame(in, out, 8), PF_Err_NONE);
    return out.at<PF_Pixel>(0, 0);
}

TEST(HostModule, AFreshCopyHasNeverRunGlobalSetup) {
    Host shared(clampModule());
    ASSERT_EQ(shared.setUp(), PF_Err_NONE);
    // The shared copy has been through global setup, so its result must not be the fill. This is
    // the counterpart to the red of 255 expected below.
    EXPECT_NE(renderOnePixel(shared).red, 255);

    // Declared outside the block because the path is needed once the module is gone, to see that
    // both the copied file and its directory were removed.
    std::string copyPath;
    {
        const Module fresh(zqf::test::moduleFile(ZQF_CLAMP_MODULE), true);
        copyPath = fresh.loadedPath();
        ASSERT_FALSE(copyPath.empty());
        EXPECT_NE(copyPath, fresh.path());
        EXPECT_TRUE(std::filesystem::exists(copyPath));
        // Declared after fresh and so destroyed before it, which keeps the module loaded for as
        // long as the host exists.
        Host host(fresh);
        // paramsSetup is sent on its own because setUp would run global setup first and lose the
        // state under test.
        ASSERT_EQ(host.paramsSetup(), PF_Err_NONE);
        const PF_Pixel p = renderOnePixel(host);
        EXPECT_EQ(p.alpha, 200);
        EXPECT_EQ(p.red, 255);
        EXPECT_EQ(p.green, 20);
        EXPECT_EQ(p.blue, 20);
    }
    EXPECT_FALSE(std::filesystem::exists(copyPath));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(copyPath).parent_path()));
}

TEST(HostConcurrency, TwoHostsOnTwoThreadsKeepTheirOwnCalls) {
    constexpr int frames = 40;
    // Both hosts drive the same loaded module, so anything that it or the host code kept in common
    // between calls could carry one host's fault over to the other.
    Host failing(clampModule()), clean(clampModule());
    ASSERT_EQ(failing.setUp(), PF_Err_NONE);
    ASSERT_EQ(clean.setUp(), PF_Err_NONE);
    const std::size_t count = clean.params().size();
    failing.faults_.checkoutParamFailsAt = 3;
    failing.faults_.error = PF_Err_INVALID_INDEX;
    PF_Err failingResult = PF_Err_NONE, cleanResult = PF_Err_NONE;
    // Each thread gets its own host, worlds and result. The fault and the setups are finished
    // before the threads start, and the results and logs are read only after both joins.
    auto run = [frames](Host& host, PF_Err& result) {
        World in(8, 8, 16), out(8, 8, 16);
        for (int i = 0; i < frames; ++i) {
            const PF_Err err = host.renderFrame(in, out, 16);
            // An error is kept when a later frame succeeds, so a single failed frame out of 40 is
            // enough to show.
            result = err != PF_Err_NONE ? err : result;
            // Asking for the dependencies once a frame, even after a failed render, makes each
            // host allocate exactly one handle per frame.
            PF_ExtDependenciesExtra extra{PF_DepCheckType_ALL_DEPENDENCIES, nullptr};
            host.externalDependencies(extra);
        }
    };
    std::thread a(run, std::ref(failing), std::ref(failingResult));
    std::thread b(run, std::ref(clean), std::ref(cleanResult));
    a.join();
    b.join();
    EXPECT_EQ(failingResult, PF_Err_INVALID_INDEX);
    EXPECT_EQ(cleanResult, PF_Err_NONE);
    // The failing host tries four checkouts a frame, 160 in all, as indices 0 to 3 taken in turn
    // with a stop at the fault would give. The clean host makes count of them.
    EXPECT_EQ(failing.log().checkedOut.size(), static_cast<std::size_t>(frames) * 4);
    EXPECT_EQ(clean.log().checkedOut.size(), static_cast<std::size_t>(frames) * count);
    // The suites, which carry no effect_ref, served the host of their own thread.
    EXPECT_EQ(failing.log().newHandles, frames);
    EXPECT_EQ(clean.log().newHandles, frames);
    EXPECT_EQ(failing.log().acquired.size(), clean.log().acquired.size());
    // Equal totals mean that no release was logged with the host of the other thread.
    EXPECT_EQ(clean.log().acquired.size(), clean.log().released.size());
}

}  // namespace
