/*
 * Updates the hit point bars and the level caption only when a value differs from the one last
 * shown.
 */
#include "content/game_scene/health_bars.h"

#include <algorithm>
#include <string>

#include "game/meta/settings_keys.h"
#include "platform/storage/settings_store.h"

using namespace Platform;

void HealthBars::Refresh() {
    for (size_t i = 0; i < fighters.size(); ++i) {
        const BaseCharacter* f = fighters[i].Get();
        if (!f) continue;
        // Hit points only fall within a fight; a rise is the next fight's reset.
        if (f->hp > last_[i]) full_[i] = std::max(1, f->hp);
        if (f->hp == last_[i]) continue;
        last_[i] = f->hp;
        // With full_ at 80 and 20 points left, a 400 wide bar shrinks to 100; points below zero
        // show as 0.
        const int hp = std::clamp(f->hp, 0, full_[i]);
        if (RectTransform* fill = fills[i].Get()) {
            const Vec2 size = fill->Size();
            fill->SetSize({width * static_cast<float>(hp) / static_cast<float>(full_[i]), size.y});
        }
        if (Text* n = numbers[i].Get()) n->text = std::to_string(hp);
    }
    if (SettingsStore* store = SettingsStore::CurrentOrNull()) {
        const int lvl = store->GetInt(SettingsKeys::kLevel);
        // Without a store the caption keeps its last text.
        if (lvl != shownLevel_ && level.Get()) level->text = "LEVEL " + std::to_string(lvl);
        shownLevel_ = lvl;
    }
}
