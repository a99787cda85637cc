/*
 * Switches objects through handles, skipping any that resolve to null.
 */
#include "content/game_scene/activation_switch.h"

void ActivationSwitch::Apply() {
    for (const auto& o : hide)
        if (Platform::SceneObject* object = o.Get()) object->SetActive(false);
    // Runs second, so an object in both lists ends up active.
    for (const auto& o : show)
        if (Platform::SceneObject* object = o.Get()) object->SetActive(true);
}
