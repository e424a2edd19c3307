// The OFX test host's property suite as a plug-in meets it: typed elements, dimensions, defaults,
// read-only properties, and the statuses and log entries of everything a plug-in can get wrong.
#include "OfxTestHost.h"
#include "Suites.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace zqf::ofxhost;

// Members are built in declaration order: `scope` needs `host`, and `h` is taken from `set`, so
// neither pair may be swapped. The properties are defined in the constructor's body, after the
// handle is taken, and are seen through it all the same. Each test gets a new set with these
// defaults.
class PropertySuiteTest : public ::testing::Test {
protected:
    PropertySuiteTest() : set("test set") {
        set.define("Int", std::vector<int>{7}, Access::Writable);
        set.define("Doubles", std::vector<double>{1.5, 2.5}, Access::Writable);
        // The one property here without a fixed dimension, so the tests of growing and shrinking
        // use it.
        set.define("Strings", std::vector<std::string>{"a"}, Access::Writable, kAnyCount);
        set.define("Pointer", std::vector<void*>{nullptr}, Access::Writable);
        // Read-only binds the plug-in's side, the suite; the host itself still gives the value
        // here.
        set.define("Fixed", std::vector<int>{1}, Access::ReadOnly);
    }

    TestHost host;
    TestHost::Scope scope{host};
    PropertySet set;
    OfxPropertySetHandle h = set.handle();
    const OfxPropertySuiteV1& suite = *propertySuite();
};

TEST_F(PropertySuiteTest, ReadsAndWritesEachTypeByElement) {
    int i = 0;
    double d = 0;
    char* s = nullptr;
    // Starts as a non-null address so that the null read below proves the suite wrote the result.
    void* p = &i;
    ASSERT_EQ(suite.propGetInt(h, "Int", 0, &i), kOfxStatOK);
    EXPECT_EQ(i, 7);
    ASSERT_EQ(suite.propGetDouble(h, "Doubles", 1, &d), kOfxStatOK);
    EXPECT_EQ(d, 2.5);
    ASSERT_EQ(suite.propGetString(h, "Strings", 0, &s), kOfxStatOK);
    EXPECT_STREQ(s, "a");
    ASSERT_EQ(suite.propGetPointer(h, "Pointer", 0, &p), kOfxStatOK);
    EXPECT_EQ(p, nullptr);

    std::string written = "copied";
    EXPECT_EQ(suite.propSetInt(h, "Int", 0, -3), kOfxStatOK);
    EXPECT_EQ(suite.propSetDouble(h, "Doubles", 0, 0.25), kOfxStatOK);
    EXPECT_EQ(suite.propSetString(h, "Strings", 0, written.c_str()), kOfxStatOK);
    EXPECT_EQ(suite.propSetPointer(h, "Pointer", 0, &written), kOfxStatOK);
    // The suite must have copied the characters, so this change does not show in the property. The
    // pointer property holds only the address, which is still that of `written`.
    written = "changed after";
    EXPECT_EQ(set.getInt("Int"), -3);
    EXPECT_EQ(set.doubles("Doubles"), (std::vector<double>{0.25, 2.5}));
    EXPECT_EQ(set.getString("Strings"), "copied");
    EXPECT_EQ(set.getPointer("Pointer"), &written);
    // Only a write through the suite counts as the plug-in's; defining a property, as was done for
    // "Fixed", does not.
    EXPECT_TRUE(set.setByPlugin("Int"));
    EXPECT_FALSE(set.setByPlugin("Fixed"));
    EXPECT_TRUE(host.log().violations.empty());
}

TEST_F(PropertySuiteTest, DimensionsGrowOnlyWhereAnyCountIsAllowed) {
    int dimension = 0;
    // Element 2 of a property of any count makes it hold three.
    ASSERT_EQ(suite.propSetString(h, "Strings", 2, "c"), kOfxStatOK);
    ASSERT_EQ(suite.propGetDimension(h, "Strings", &dimension), kOfxStatOK);
    EXPECT_EQ(dimension, 3);
    // The skipped element 1 is filled with an empty string.
    EXPECT_EQ(set.strings("Strings"), (std::vector<std::string>{"a", "", "c"}));
    // Writing N elements makes it hold N.
    const char* two[] = {"x", "y"};
    // This also shrinks: the property held three elements and now holds two.
    ASSERT_EQ(suite.propSetStringN(h, "Strings", 2, two), kOfxStatOK);
    EXPECT_EQ(set.strings("Strings"), (std::vector<std::string>{"x", "y"}));
    char* read[2] = {nullptr, nullptr};
    ASSERT_EQ(suite.propGetStringN(h, "Strings", 2, read), kOfxStatOK);
    EXPECT_STREQ(read[1], "y");
    // Asking for three of two elements is refused as a whole, so `read` need not have room for a
    // third.
    EXPECT_EQ(suite.propGetStringN(h, "Strings", 3, read), kOfxStatErrBadIndex);

    // A fixed dimension neither grows nor reads past its end.
    double d = 0;
    // Index 2 is the first past the end of two elements, and -1 lies before the start; both are
    // bad indices.
    EXPECT_EQ(suite.propSetDouble(h, "Doubles", 2, 1.0), kOfxStatErrBadIndex);
    EXPECT_EQ(suite.propGetDouble(h, "Doubles", 2, &d), kOfxStatErrBadIndex);
    EXPECT_EQ(suite.propGetDouble(h, "Doubles", -1, &d), kOfxStatErrBadIndex);
    const double three[] = {1, 2, 3};
    EXPECT_EQ(suite.propSetDoubleN(h, "Doubles", 3, three), kOfxStatErrBadIndex);
    // The same array with a count of 2 is accepted, and only 1 and 2 are taken from it.
    ASSERT_EQ(suite.propSetDoubleN(h, "Doubles", 2, three), kOfxStatOK);
    double both[2] = {0, 0};
    ASSERT_EQ(suite.propGetDoubleN(h, "Doubles", 2, both), kOfxStatOK);
    EXPECT_EQ(both[1], 2.0);
    ASSERT_EQ(suite.propGetDimension(h, "Doubles", &dimension), kOfxStatOK);
    EXPECT_EQ(dimension, 2);
}

TEST_F(PropertySuiteTest, ResetRestoresTheDefaults) {
    // Writing element 3 grows the property from one element to four, so the reset has to restore
    // the count as well as the value.
    ASSERT_EQ(suite.propSetString(h, "Strings", 3, "d"), kOfxStatOK);
    ASSERT_EQ(suite.propSetInt(h, "Int", 0, 1), kOfxStatOK);
    ASSERT_EQ(suite.propReset(h, "Strings"), kOfxStatOK);
    ASSERT_EQ(suite.propReset(h, "Int"), kOfxStatOK);
    EXPECT_EQ(set.strings("Strings"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(set.getInt("Int"), 7);
}

// What a plug-in can get wrong: the status it gets, and whether the host notes it as a
// violation (a bug in any plug-in) or only as an unknown property (a plug-in may probe for a
// property, or past the end of one).
TEST_F(PropertySuiteTest, AnswersMistakesWithTheirStatusAndNotesThem) {
    int i = 0;
    double d = 0;
    // Not null, but the address of an int: the host has to recognise a handle that never came from
    // a property set.
    const auto foreign = reinterpret_cast<OfxPropertySetHandle>(&i);
    // The call is kept as a function so that it runs inside the loop, after the log is cleared,
    // and not while the table is built.
    struct Case {
        const char* what;
        std::function<OfxStatus()> call;
        OfxStatus expected;
        std::size_t violations;
        std::size_t unknown;
    };
    // Reading past the end and passing a null name get an error status but leave both lists empty.
    // A missing property counts as unknown, and the other mistakes count as one violation each.
    const Case cases[] = {
        {"unknown read", [&] { return suite.propGetInt(h, "Missing", 0, &i); }, kOfxStatErrUnknown,
         0, 1},
        {"unknown write", [&] { return suite.propSetInt(h, "Missing", 0, 1); }, kOfxStatErrUnknown,
         0, 1},
        {"read past the end", [&] { return suite.propGetInt(h, "Int", 5, &i); },
         kOfxStatErrBadIndex, 0, 0},
        {"int read as double", [&] { return suite.propGetDouble(h, "Int", 0, &d); },
         kOfxStatErrValue, 1, 0},
        {"double written as int", [&] { return suite.propSetInt(h, "Doubles", 0, 1); },
         kOfxStatErrValue, 1, 0},
        {"read-only written", [&] { return suite.propSetInt(h, "Fixed", 0, 2); }, kOfxStatErrValue,
         1, 0},
        {"read-only reset", [&] { return suite.propReset(h, "Fixed"); }, kOfxStatErrValue, 1, 0},
        {"null result", [&] { return suite.propGetInt(h, "Int", 0, nullptr); }, kOfxStatErrValue, 1,
         0},
        {"null name", [&] { return suite.propGetInt(h, nullptr, 0, &i); }, kOfxStatErrValue, 0, 0},
        {"foreign handle", [&] { return suite.propGetInt(foreign, "Int", 0, &i); },
         kOfxStatErrBadHandle, 1, 0},
    };
    for (const Case& c : cases) {
        // Without this the entries of earlier cases would add up, and the counts below are for one
        // call.
        host.clearLog();
        EXPECT_EQ(c.call(), c.expected) << c.what;
        const Log log = host.log();
        EXPECT_EQ(log.violations.size(), c.violations) << c.what;
        EXPECT_EQ(log.unknownProperties.size(), c.unknown) << c.what;
    }
    // The refused writes and the refused reset must have left the values alone: "Fixed" was to
    // become 2, and "Doubles" was written as an int.
    EXPECT_EQ(set.getInt("Fixed"), 1);
    EXPECT_EQ(set.getInt("Int"), 7);
    EXPECT_EQ(set.doubles("Doubles"), (std::vector<double>{1.5, 2.5}));
}

TEST_F(PropertySuiteTest, AGoneSetIsABadHandle) {
    // Declared outside the block so that it outlives the set it names.
    OfxPropertySetHandle gone;
    {
        PropertySet temporary("temporary");
        temporary.define("Int", std::vector<int>{1}, Access::Writable);
        gone = temporary.handle();
    }
    int i = 0;
    // The set was destroyed at the end of the block, so its old handle must be answered with a
    // status and not followed.
    EXPECT_EQ(suite.propGetInt(gone, "Int", 0, &i), kOfxStatErrBadHandle);
}

}  // namespace
