/*
 * Touches the settings store once and keeps nothing from it.
 */
#include "game/ads/screen_banner.h"

#include "game/meta/settings_keys.h"
#include "platform/storage/settings_store.h"

void ScreenBanner::showAd() {
    (void)Platform::SettingsStore::Current().GetInt(SettingsKeys::kAdCount);
}
