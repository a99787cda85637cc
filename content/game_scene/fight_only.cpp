/*
 * Shows the listed objects only while none of the covers is active in the scene, touching just
 * those whose state differs.
 */
#include "content/game_scene/fight_only.h"

using namespace Platform;

void FightOnly::Apply() {
    bool covered = false;
    for (const auto& c : covers)
        if (const SceneObject* cover = c.Get()) covered = covered || cover->ActiveInHierarchy();
    for (const auto& o : objects)
        if (SceneObject* object = o.Get(); object && object->ActiveSelf() == covered)
            object->SetActive(!covered);
}
