// What the game tells the platform of itself: its data folder's name and its shipped content.
#include "content/game_identity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/storage/temp_folder.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

TEST(GameIdentityTest, TheShippedServicesHoldUsableTestValues) {
    TempFolder data;  // no override there
    ServiceSettings s = GameIdentity::LoadServices(data.Path());
    ASSERT_TRUE(s.loaded);
    EXPECT_TRUE(IsValidAnalyticsProjectKey(s.analyticsProjectKey));
    EXPECT_EQ(s.analyticsEndpoint, "");
    EXPECT_FALSE(s.adAppKey.empty());
    EXPECT_FALSE(s.bannerUnitId.empty());
    EXPECT_FALSE(s.interstitialUnitId.empty());
    EXPECT_FALSE(s.rewardedUnitId.empty());
    EXPECT_FALSE(s.rewardedInterstitialUnitId.empty());
}

TEST(GameIdentityTest, TheSaveLivesInTheGamesOwnDataFolder) {
    // The value is copied into `kept` at once, because the setenv below may invalidate the pointer
    // from getenv. Afterwards `old` is tested just for null, which tells an unset variable from
    // one set to an empty string.
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string kept = old ? old : "";
    setenv("XDG_DATA_HOME", "/x/data", 1);
    EXPECT_EQ(GameIdentity::DataFolder({}), fs::path("/x/data/trampoline-fighters"));
    // A folder passed in wins although XDG_DATA_HOME is still set; an empty path gives the
    // variable's folder plus the game's own name.
    EXPECT_EQ(GameIdentity::DataFolder("/opt/save"), fs::path("/opt/save"));
    if (old)
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
