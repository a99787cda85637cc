/*
 * Writes a shipped settings file and, where a test needs one, an override into a temporary folder,
 * loads the pair through LoadServiceSettings, and checks the merged values and the log. Good input
 * must merge key by key and log nothing. Bad input in either file must switch the services off as
 * a whole, with one error that names the fault but no identifier. The fixture supplies a fresh
 * shipped file and a log capture to each test, and loops over several inputs clear that capture
 * before each load. The check of the project key's form stands apart and needs no files.
 */
#include "platform/services/service_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/storage/temp_folder.h"

using namespace Platform;

namespace {

// The project key and the app key are also the texts searched for in the log, so changing them
// here means changing those searches, which would otherwise pass without testing anything.
const std::string kShipped = R"({
    "analytics": {"projectKey": "0123456789abcdef0123456789abcdef", "endpoint": "",
                  "uploadBatchSize": 50},
    "ads": {"appKey": "app-secret", "units": {"banner": "b-unit", "interstitial": "i-unit",
            "rewarded": "r-unit", "rewardedInterstitial": "ri-unit"},
            "testFillSeconds": 1, "testAdSeconds": 5, "headlessPolicy": "complete"}
})";

class ServiceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        WriteText(folder / "shipped.json", kShipped);
    }
    void TearDown() override { Log::SetConsole(true); }

    // A null override writes nothing but does not remove a services.json left by an earlier call
    // in the same test, so only a first call without one tests the shipped values alone.
    ServiceSettings Load(const std::string* override = nullptr) {
        if (override) WriteText(folder / "services.json", *override);
        return LoadServiceSettings(folder / "shipped.json", folder / "services.json");
    }

    TempFolder folder;
    LogCapture log;
};

TEST_F(ServiceSettingsTest, TheDataFolderFileOverridesKeyByKey) {
    const std::string override = R"({"analytics": {"endpoint": "http://127.0.0.1:9/e"},
                                     "ads": {"units": {"banner": "own-banner"},
                                             "headlessPolicy": "never-ready"}})";
    ServiceSettings s = Load(&override);
    ASSERT_TRUE(s.loaded);
    EXPECT_EQ(s.analyticsEndpoint, "http://127.0.0.1:9/e");
    // The override names "analytics" but not this key, so the shipped value must survive: sections
    // are merged, not replaced whole. The same holds for "rewarded" beside the overridden
    // "banner".
    EXPECT_EQ(s.analyticsProjectKey, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(s.bannerUnitId, "own-banner");
    EXPECT_EQ(s.rewardedUnitId, "r-unit");
    EXPECT_EQ(s.headlessAdPolicy, HeadlessAdPolicy::NeverReady);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ServiceSettingsTest, WithoutAnOverrideTheShippedValuesHold) {
    ServiceSettings s = Load();
    ASSERT_TRUE(s.loaded);
    EXPECT_EQ(s.adAppKey, "app-secret");
    EXPECT_EQ(s.uploadBatchSize, 50);
    EXPECT_TRUE(log.Entries().empty());
}

// A document nested past any real settings (here some 500 KB, under the size limit) is damage:
// merged over the shipped settings it would cost stack by its depth. It is reported, the
// services stay off and the player's file stays as it was.
TEST_F(ServiceSettingsTest, ADeeplyNestedFileIsDamageAndIsLeftAsItIs) {
    const int depth = 100000;
    std::string objects;
    // Each round opens one more object, and the closing braces added below match them, so the text
    // is well-formed JSON and only its depth can be the reason for refusal.
    for (int i = 0; i < depth; ++i)
        objects += "{\"ads\":";
    objects += "1" + std::string(depth, '}');
    const std::string arrays =
        "{\"ads\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
    // as_const gives both pointers the same type, const std::string*, without which the braced
    // list would not compile.
    for (const std::string* text : {&std::as_const(objects), &arrays}) {
        log.Clear();
        ServiceSettings s = Load(text);
        EXPECT_FALSE(s.loaded);
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
        const std::string message = log.Messages(LogLevel::Error)[0];
        // The search starts at the file name because the folder before it differs from run to run.
        EXPECT_NE(message.find("services.json\" is damaged (nested deeper than 32 levels)"),
                  std::string::npos)
            << message;
        EXPECT_EQ(ReadText(folder / "services.json"), *text) << "the file is the player's";
    }
    // A shallow one still merges.
    const std::string shallow = R"({"ads": {"units": {"banner": "own"}}})";
    // Three levels deep, well within the 32 allowed. It also replaces the damaged file from the
    // loop, showing that a later load recovers.
    EXPECT_TRUE(Load(&shallow).loaded);
}

TEST_F(ServiceSettingsTest, BadFilesAreReportedAndLeaveTheServicesOff) {
    struct Case {
        const char* name;
        std::string shipped;  // empty: no shipped file
        std::string override;
        std::string reported;
    };
    // The first four cases fail on a file as a whole; the others parse well and fail on one key's
    // type or value, which the message must name by its dotted path.
    const Case cases[] = {
        {"missing shipped file", "", "{}", "is missing"},
        {"damaged shipped file", "{\"analytics\": ", "{}", "is damaged"},
        {"not an object", "[1, 2]", "{}", "is damaged"},
        {"damaged override", kShipped, "{oops", "is damaged"},
        {"key of the wrong type", kShipped, R"({"analytics": {"projectKey": 12}})",
         "\"analytics.projectKey\" must be a string"},
        {"section of the wrong type", kShipped, R"({"ads": {"units": "x"}})",
         "\"ads.units\" must be an object"},
        {"batch of none", kShipped, R"({"analytics": {"uploadBatchSize": 0}})",
         "\"analytics.uploadBatchSize\" must be a whole number of at least 1"},
        {"negative seconds", kShipped, R"({"ads": {"testAdSeconds": -1}})",
         "\"ads.testAdSeconds\" must be a number of seconds"},
        {"unknown policy", kShipped, R"({"ads": {"headlessPolicy": "maybe"}})",
         "\"ads.headlessPolicy\" must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // SetUp or the case before has left a shipped file here, so without the removal the
        // missing-file case would find one. Removing a file that is not there is no error.
        std::filesystem::remove(folder / "shipped.json");
        if (!c.shipped.empty()) WriteText(folder / "shipped.json", c.shipped);
        ServiceSettings s = Load(&c.override);
        EXPECT_FALSE(s.loaded);
        // Most cases ship a valid key, so an empty one here shows that a fault in the override
        // also discards the good shipped values.
        EXPECT_TRUE(s.analyticsProjectKey.empty());
        EXPECT_TRUE(s.adAppKey.empty());
        // Exactly one error, even when several things could be reported; the assertion also guards
        // the index below.
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
        const std::string message = log.Messages(LogLevel::Error)[0];
        EXPECT_NE(message.find(c.reported), std::string::npos) << message;
        EXPECT_NE(message.find("without analytics upload and ads"), std::string::npos);
        // Identifiers never reach the log, not even from a damaged file.
        EXPECT_EQ(message.find("0123456789abcdef"), std::string::npos) << message;
        EXPECT_EQ(message.find("app-secret"), std::string::npos) << message;
    }
}

TEST(AnalyticsProjectKeyForm, OnlyThirtyTwoLowercaseHexCharactersPass) {
    EXPECT_TRUE(IsValidAnalyticsProjectKey("0123456789abcdef0123456789abcdef"));
    EXPECT_TRUE(IsValidAnalyticsProjectKey("ffffffffffffffffffffffffffffffff"));
    // In turn: empty, 31 characters, 33 characters, uppercase digits, a "g" in last place, and a
    // space in the middle. The last three have the right length, so only their characters can fail
    // them.
    for (const char* bad : {"", "0123456789abcdef0123456789abcde",
                            "0123456789abcdef0123456789abcdef0", "0123456789ABCDEF0123456789abcdef",
                            "0123456789abcdef0123456789abcdeg", "0123456789abcdef 123456789abcdef"})
        EXPECT_FALSE(IsValidAnalyticsProjectKey(bad)) << '"' << bad << '"';
}

}  // namespace
