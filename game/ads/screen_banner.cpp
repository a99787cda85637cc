/*
 * Makes a single settings read and uses the result for nothing.
 */
#include "game/ads/screen_banner.h"

#include "platform/storage/settings_store.h"

void ScreenBanner::showAd() {
    (void)Platform::SettingsStore::Current().GetInt("adcount");
}
