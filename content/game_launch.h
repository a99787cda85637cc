#pragma once

#include <filesystem>

#include "platform/scene/engine.h"
#include "platform/services/analytics_client.h"
#include "platform/services/service_settings.h"
#include "platform/storage/settings_store.h"

/// The game's launch up to its first scene: one sequence for the game's executable and the
/// fight simulator, so that the simulator plays the game as it starts. In this order: the save
/// in the data folder (made the current store), the services' settings of that folder, the
/// analytics client on it (made the current client); then, on the engine, the game's ads from
/// those settings and the build list. The members go down in the reverse order: the store
/// outlives the analytics client and both outlive an engine made after them.
class GameLaunch {
public:
    /// `dataFolder` empty: the user's data folder. `durable` false: a throwaway save nobody
    /// plays again (a simulator's fresh one), whose files are written and checked but not
    /// synced; the game's own is always durable.
    explicit GameLaunch(const std::filesystem::path& dataFolder, bool durable = true);
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    Platform::SettingsStore& Store() { return store_; }
    const Platform::ServiceSettings& Services() const { return services_; }
    Platform::AnalyticsClient& Analytics() { return analytics_; }

    /// Sets up the game's systems on `engine` (the ads, as the services' settings say) and
    /// registers the build list; the first scene is the caller's to open.
    void Prepare(Platform::Engine& engine) const;
    /// The orderly quit: the analytics queue, then the save written; false when either failed
    /// (each failure is logged where it happens).
    bool Flush();

private:
    std::filesystem::path dataFolder_;
    Platform::SettingsStore store_;
    Platform::SettingsStore::CurrentScope storeScope_;
    Platform::ServiceSettings services_;
    Platform::AnalyticsClient analytics_;
    Platform::AnalyticsClient::CurrentScope analyticsScope_;
};
