/*
 * Adds one sound listener to each button found at the first run, chosen by list; buttons made
 * later get none, and silent wins over poseButtons.
 */
#include "content/game_scene/ui_sounds.h"

#include <algorithm>

#include "platform/scene/engine.h"

using namespace Platform;

void UiSounds::Start() {
    auto in = [](const std::vector<Handle<Button>>& list, const Button* b) {
        return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.Get() == b; });
    };
    for (Button* b : GetEngine().FindObjectsOfType<Button>(true)) {
        if (in(silent, b)) continue;
        AudioSource* sound = in(poseButtons, b) ? pose.Get() : click.Get();
        if (sound) b->onClick.Add(*sound, &AudioSource::Play);
    }
}
