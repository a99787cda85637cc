// The durable-write hook: the browser build copies its data folder to IndexedDB after each
// write the platform reports durable, so a write that succeeds must call it and one that fails
// must not.

#include "platform/storage/durable_hook.h"

#include <gtest/gtest.h>
#include "platform/core/log.h"
#include "platform/storage/durable_file.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_folder.h"

using namespace Platform;

namespace {

int calls = 0;
void Count() {
    ++calls;
}

class DurableHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        calls = 0;
        SetDurableWriteHook(Count);
    }
    void TearDown() override {
        SetDurableWriteHook(nullptr);
        Log::SetConsole(true);
    }

    TempFolder folder;
    LogCapture log;
};

TEST_F(DurableHookTest, RunsAfterEachDurableWriteAndNotAfterAFailedOne) {
    std::string error;
    ASSERT_TRUE(WriteFileDurably(folder / "a.txt", "one", error)) << error;
    EXPECT_EQ(calls, 1);

    SettingsStore store(folder / "settings.json");
    store.SetInt("lvl", 2);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(store.FlushIfDirty());  // nothing to write: no copy either
    EXPECT_EQ(calls, 2);

    // Under a regular file no folder can be made, even by root: the write fails.
    EXPECT_FALSE(WriteFileDurably(folder / "a.txt" / "b.txt", "two", error));
    EXPECT_EQ(calls, 2);
}

}  // namespace
