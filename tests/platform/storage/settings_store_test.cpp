/*
 * Checks a store of named ints kept in a JSON file, both in memory and on disk. A typical test
 * prepares the file, opens a store on it, changes values and flushes, then opens a second store on
 * the same path to see what reached the disk. Log entries matter as much as values: a failed load
 * shows as a logged error and a kept-aside file, while the store itself starts empty. A store also
 * saves when destroyed, so the place where it goes out of scope matters.
 */
#include "platform/storage/settings_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/temp_folder.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }

    // Declared before file, whose initializer reads it, as members are built in declaration order.
    // It is also destroyed after the stores local to a test body have done their last save.
    TempFolder folder;
    fs::path file = folder / "settings.json";
    LogCapture log;
};

TEST_F(SettingsStoreTest, ReadsWritesAndDeletesInMemory) {
    SettingsStore store(file);
    EXPECT_EQ(store.GetInt("lvl"), 0);
    EXPECT_EQ(store.GetInt("lvl", 7), 7);
    EXPECT_FALSE(store.HasKey("lvl"));
    EXPECT_FALSE(store.IsDirty());

    store.SetInt("lvl", 3);
    store.SetInt("Cash", -300);
    EXPECT_TRUE(store.HasKey("lvl"));
    EXPECT_EQ(store.GetInt("lvl", 7), 3);
    EXPECT_EQ(store.GetInt("Cash"), -300);
    EXPECT_FALSE(store.HasKey("LVL")) << "keys are case-sensitive";
    EXPECT_TRUE(store.IsDirty());

    store.DeleteKey("lvl");
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("lvl"));
    EXPECT_EQ(store.GetInt("lvl"), 0);
    EXPECT_TRUE(store.HasKey("Cash"));

    store.DeleteAll();
    EXPECT_TRUE(store.Values().empty());
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(log.Entries().empty());
}

// Durable (the game's) or not (a throwaway save, unsynced): the same file, read back whole.
TEST_F(SettingsStoreTest, FlushedValuesReadBackInANewStore) {
    for (const bool durable : {true, false}) {
        SCOPED_TRACE(durable ? "durable" : "throwaway");
        // The first pass leaves a file behind. Without this the second would start with those
        // values and could pass without having written them.
        fs::remove(file);
        {
            SettingsStore store(file, durable);
            store.SetInt("lvl", 12);
            store.SetInt("Cash", INT_MAX);
            store.SetInt("adcount", INT_MIN);
            store.SetInt("gone", 1);
            ASSERT_TRUE(store.Flush());
            // The key has already reached the file, so the second flush must take it out again,
            // not just add or update values.
            store.DeleteKey("gone");
            ASSERT_TRUE(store.Flush());
            EXPECT_FALSE(store.IsDirty());
            store.SetInt("Mute", 1);  // not flushed: left for the destructor below
        }
        SettingsStore again(file);
        // Comparing the whole map catches a leftover "gone" as well as a missing value. "Mute" can
        // be here only through the destructor's save.
        EXPECT_EQ(again.Values(),
                  (std::map<std::string, int, std::less<>>{
                      {"Cash", INT_MAX}, {"Mute", 1}, {"adcount", INT_MIN}, {"lvl", 12}}));
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
    }
}

TEST_F(SettingsStoreTest, FlushCreatesMissingFolders) {
    fs::path deep = folder / "a" / "b" / "settings.json";
    {
        SettingsStore store(deep);
        store.SetInt("sessionCount", 1);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(SettingsStore(deep).GetInt("sessionCount"), 1);
    // Masking with perms::all drops the set-id and sticky bits and leaves the rwx bits, which must
    // be 0700: a folder made by the flush is open to its owner alone.
    EXPECT_EQ(fs::status(folder / "a").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(SettingsStoreTest, OnlyChangesMakeTheStoreDirty) {
    {
        SettingsStore store(file);
        EXPECT_TRUE(store.FlushIfDirty());
        store.DeleteKey("lvl");
        store.DeleteAll();
        EXPECT_FALSE(store.IsDirty());
        EXPECT_EQ(store.Changes(), 0u);
    }
    EXPECT_FALSE(fs::exists(file)) << "nothing changed, so nothing was written";

    // The change count rises with what changes a value, not with a flush or a same value.
    SettingsStore store(file);
    store.SetInt("lvl", 2);
    ASSERT_TRUE(store.FlushIfDirty());
    store.SetInt("lvl", 2);
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.Changes(), 1u);
    store.SetInt("lvl", 3);
    store.DeleteKey("lvl");
    store.SetInt("Cash", 1);
    store.DeleteAll();
    // Counted from 1 after the first SetInt: the value 3 makes 2, deleting "lvl" makes 3, "Cash"
    // makes 4 and DeleteAll makes 5.
    EXPECT_EQ(store.Changes(), 5u);
}

TEST_F(SettingsStoreTest, AStaleTemporaryFileIsIgnoredAndReplaced) {
    WriteText(file, R"({"lvl": 4})");
    // Torn, and with a different "lvl": loading it would give 9 or log an error, so the value 4
    // and the empty log together show it was not used.
    WriteText(folder / "settings.json.tmp", R"({"lvl": 9, "torn)");
    SettingsStore store(file);
    EXPECT_EQ(store.GetInt("lvl"), 4);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
    EXPECT_TRUE(log.Entries().empty());
}

// One damaged file: its exact content, and a fragment that the logged error must contain. The name
// becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct DamageCase {
    const char* name;
    std::string text;
    const char* problem;
};

// GoogleTest finds this through argument-dependent lookup; without it a failure would show the
// struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedFileTest : public SettingsStoreTest,
                        public ::testing::WithParamInterface<DamageCase> {};

// The error names the file and the fault, the file is kept aside untouched, the store starts
// empty, and neither the next flush nor a second damaged file replaces the kept copy.
TEST_P(DamagedFileTest, IsReportedKeptAsideAndNeverOverwritten) {
    const DamageCase& c = GetParam();
    WriteText(file, c.text);
    const fs::path kept = folder / "settings.json.damaged-1";
    {
        SettingsStore store(file);
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
        const std::string error = log.Messages(LogLevel::Error)[0];
        EXPECT_NE(error.find("\"" + file.string() + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        EXPECT_NE(error.find(kept.string()), std::string::npos) << error;
        EXPECT_TRUE(store.Values().empty());
        EXPECT_EQ(store.KeptAsideFile(), kept);
        EXPECT_EQ(ReadText(kept), c.text);
        // The damaged file is moved, not copied, which frees its path for the flush below.
        EXPECT_FALSE(fs::exists(file));

        store.SetInt("lvl", 1);
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(SettingsStore(file).GetInt("lvl"), 1);
    EXPECT_EQ(ReadText(kept), c.text);

    WriteText(file, "{");
    SettingsStore second(file);
    EXPECT_EQ(second.KeptAsideFile(), folder / "settings.json.damaged-2");
    EXPECT_EQ(ReadText(kept), c.text);
    EXPECT_EQ(ReadText(folder / "settings.json.damaged-2"), "{");
}

// 2147483648 is INT_MAX + 1 and -2147483649 is INT_MIN - 1. 18446744073709551615 is 2^64 - 1,
// which still fits an unsigned 64-bit integer and so counts as out of range; one more fits no
// 64-bit integer and is reported as not an integer. The deep cases open 1 << 20 = 1048576 brackets
// and close none, yet expect the type fault instead of invalid JSON, so the refusal has to come
// before the end of the text is reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(
        DamageCase{"Truncated", R"({"lvl": 3, "Ca)", "not valid JSON"},
        DamageCase{"Empty", "", "not valid JSON"},
        DamageCase{"TrailingGarbage", R"({"lvl": 3} x)", "not valid JSON"},
        DamageCase{"NotUtf8", "{\"l\xff\": 3}", "not valid JSON"},
        DamageCase{"Array", "[1, 2]", "not a JSON object"},
        DamageCase{"Number", "3", "not a JSON object"},
        DamageCase{"Text", R"({"lvl": "3"})", R"(value of "lvl" is not an integer)"},
        DamageCase{"Fraction", R"({"Cash": 1.5})", R"(value of "Cash" is not an integer)"},
        DamageCase{"Exponent", R"({"Cash": 1e3})", R"(value of "Cash" is not an integer)"},
        DamageCase{"Boolean", R"({"Mute": true})", R"(value of "Mute" is not an integer)"},
        DamageCase{"Null", R"({"Mute": null})", R"(value of "Mute" is not an integer)"},
        DamageCase{"Nested", R"({"pos": {"0": 2}})", R"(value of "pos" is not an integer)"},
        DamageCase{"AboveInt", R"({"Cash": 2147483648})", R"(value of "Cash" is out of range)"},
        DamageCase{"BelowInt", R"({"Cash": -2147483649})", R"(value of "Cash" is out of range)"},
        DamageCase{"AboveInt64", R"({"Cash": 18446744073709551615})",
                   R"(value of "Cash" is out of range)"},
        DamageCase{"AboveUint64", R"({"Cash": 18446744073709551616})",
                   R"(value of "Cash" is not an integer)"},
        // Far above any real save: refused by its size, before anything is parsed.
        DamageCase{"LargerThanTheLimit", std::string(SettingsStore::kMaxFileSize + 1, '['),
                   "is damaged: larger than 16777216 bytes"},
        DamageCase{"DeepArray", std::string(1 << 20, '['), "not a JSON object"},
        DamageCase{"DeepValue", "{\"lvl\": " + std::string(1 << 20, '{'),
                   R"(value of "lvl" is not an integer)"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsKeptAside) {
    // A folder where the file should be reads as an I/O error, even for root.
    fs::create_directory(file);
    WriteText(file / "inside", "kept");
    SettingsStore store(file);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + file.string() + "\" cannot be read"));
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(ReadText(folder / "settings.json.damaged-1" / "inside"), "kept");
    store.SetInt("lvl", 2);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(SettingsStore(file).GetInt("lvl"), 2);
}

TEST_F(SettingsStoreTest, ADamagedFileThatCannotBeKeptAsideIsNeverOverwritten) {
    // The longest name the folder takes: its kept-aside name would be too long.
    const fs::path longFile = folder / (std::string(NAME_MAX - 5, 's') + ".json");
    // With NAME_MAX at 255 the name has 250 + 5 = 255 characters. Adding ".damaged-1" would make
    // 265, so the file can be created but not moved aside.
    WriteText(longFile, "{oops");
    SettingsStore store(longFile);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be kept aside"));
    EXPECT_TRUE(store.KeptAsideFile().empty());

    // Drops the error from loading, so the message found below can only come from the refused
    // flushes.
    log.Clear();
    store.SetInt("lvl", 5);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.FlushIfDirty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings not saved to \"" + longFile.string() +
                                                  "\": the unreadable file there could not be "
                                                  "kept aside"));
    EXPECT_EQ(ReadText(longFile), "{oops");
    EXPECT_EQ(store.GetInt("lvl"), 5);
}

// One way to make a folder unwritable and to undo it. Plain function pointers are enough because
// the lambdas in the table capture nothing.
struct UnwritableCase {
    const char* name;
    bool needsNonRoot;
    void (*block)(const fs::path& folder);  // makes `folder` impossible to write into
    void (*unblock)(const fs::path& folder);
};

void PrintTo(const UnwritableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnwritableFolderTest : public SettingsStoreTest,
                             public ::testing::WithParamInterface<UnwritableCase> {};

// The failure is reported and loses nothing: once the folder can be written, the values
// set before the failure are saved.
TEST_P(UnwritableFolderTest, FlushReportsFailureAndKeepsTheValues) {
    const UnwritableCase& c = GetParam();
    if (c.needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const fs::path data = folder / "data";
    const fs::path target = data / "settings.json";
    // Runs before the store is made, so the constructor meets the blocked folder too. The single
    // error expected below covers both the constructor and the failed flush.
    c.block(data);

    auto store = std::make_unique<SettingsStore>(target);
    store->SetInt("Cash", 450);
    EXPECT_FALSE(store->Flush());
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find("\"" + target.string() + "\""),
              std::string::npos);
    EXPECT_TRUE(store->IsDirty());
    EXPECT_EQ(store->GetInt("Cash"), 450);

    c.unblock(data);
    EXPECT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(SettingsStore(target).GetInt("Cash"), 450);
}

// A regular file in the folder's place stops root as well, and removing it leaves no folder, so
// the retried flush has to create one. The read-only folder keeps its search permission: lookups
// inside it still work and only creating entries fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableFolderTest,
    ::testing::Values(
        UnwritableCase{"FolderIsAFile", false, [](const fs::path& d) { WriteText(d, "x"); },
                       [](const fs::path& d) { fs::remove(d); }},
        UnwritableCase{"ReadOnlyFolder", true,
                       [](const fs::path& d) {
                           fs::create_directory(d);
                           fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
                       },
                       [](const fs::path& d) { fs::permissions(d, fs::perms::owner_all); }}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(SettingsStoreTest, CurrentIsSetOnlyByAScope) {
    EXPECT_EQ(SettingsStore::CurrentOrNull(), nullptr);
    SettingsStore outer(file);
    SettingsStore inner(folder / "other.json");
    {
        // Scopes nest like a stack: leaving the inner one brings back outer, and leaving the
        // outermost brings back null.
        SettingsStore::CurrentScope useOuter(outer);
        EXPECT_EQ(&SettingsStore::Current(), &outer);
        {
            SettingsStore::CurrentScope useInner(inner);
            EXPECT_EQ(&SettingsStore::Current(), &inner);
        }
        EXPECT_EQ(&SettingsStore::Current(), &outer);
    }
    // Both stores are still alive here, so being current depends on the scope and not on the
    // store's lifetime.
    EXPECT_EQ(SettingsStore::CurrentOrNull(), nullptr);
}

TEST_F(SettingsStoreTest, TheFileLivesInTheDataFolder) {
    EXPECT_EQ(SettingsStore::LocateFile(folder.Path()), folder / "settings.json");
}

}  // namespace
