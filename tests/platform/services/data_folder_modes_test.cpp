// What a run leaves in the data folder is for the player's eyes only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/analytics_client.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_folder.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Restores the process's file creation mask.
struct Umask {
    explicit Umask(mode_t mask) : saved(::umask(mask)) {}
    ~Umask() { ::umask(saved); }
    mode_t saved;
};

TEST(DataFolderModes, EveryFileARunCreatesIsForThisUserOnly) {
    Log::SetConsole(false);
    Umask usual(022);  // what most sessions run with: new files would read 0644
    TempFolder folder;
    {
        SettingsStore store(SettingsStore::LocateFile(folder.Path()));
        store.SetInt("lvl", 2);
        AnalyticsClient analytics({.dataFolder = folder.Path(), .services = {}});
        analytics.LogEvent("level_start");
        EXPECT_TRUE(store.Flush());
        EXPECT_TRUE(analytics.Flush());
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
        if (entry.is_regular_file()) files.push_back(entry.path());
    ASSERT_GE(files.size(), 3u);  // the settings, the device identifier, the queue
    for (const fs::path& file : files) {
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
    }
    Log::SetConsole(true);
}

}  // namespace
