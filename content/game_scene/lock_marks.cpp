/*
 * Every frame, compares each button image's sprite with the for-sale one, and sets its padlock and
 * caption to match.
 */
#include "content/game_scene/lock_marks.h"

using namespace Platform;

void LockMarks::Apply() {
    for (size_t i = 0; i < images.size(); ++i) {
        const Image* image = images[i].Get();
        if (!image) continue;
        const bool locked = image->sprite == lockedSprite;
        // The padlock and caption lists may be shorter than the images; a missing entry is
        // skipped.
        if (SceneObject* lock = i < locks.size() ? locks[i].Get() : nullptr;
            lock && lock->ActiveSelf() != locked)
            lock->SetActive(locked);
        if (RectTransform* caption = i < captions.size() ? captions[i].Get() : nullptr) {
            const Vec2 at = caption->AnchoredPosition();
            const float x = locked ? priceShift : 0;
            if (at.x != x) caption->SetAnchoredPosition({x, at.y});
        }
    }
}
