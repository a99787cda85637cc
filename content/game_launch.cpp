/*
 * Sets up the save, the services' settings and analytics in member order, each step using the
 * folder resolved first, then hands the settings and scenes to an engine.
 */
#include "content/game_launch.h"

#include "content/build_list.h"
#include "content/game_identity.h"
#include "platform/services/ad_mediation.h"

using namespace Platform;

GameLaunch::GameLaunch(const std::filesystem::path& dataFolder, bool durable)
    : dataFolder_(GameIdentity::DataFolder(dataFolder)),
      store_(SettingsStore::LocateFile(dataFolder_), durable),
      storeScope_(store_),
      // The services run without their settings too (no upload, no ads); errors say why.
      services_(GameIdentity::LoadServices(dataFolder_)),
      analytics_({.dataFolder = dataFolder_, .services = services_, .durable = durable}),
      analyticsScope_(analytics_) {}

void GameLaunch::Prepare(Engine& engine) const {
    engine.System<AdMediation>().Configure(services_);
    RegisterBuildList(engine);
}

bool GameLaunch::Flush() {
    // Both flushes run before their results are combined: calling them inside the && would skip
    // the save whenever the analytics queue failed.
    const bool queued = analytics_.Flush();
    const bool saved = store_.FlushIfDirty();
    return queued && saved;
}
