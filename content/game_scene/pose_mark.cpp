/*
 * Finds the first pose in the fighter's list equal to the current one, then places and shows the
 * mark by the button at that index.
 */
#include "content/game_scene/pose_mark.h"

#include "platform/ui/rect_transform.h"

using namespace Platform;

void PoseMark::Refresh() {
    SceneObject* m = mark.Get();
    const BaseCharacter* f = fighter.Get();
    if (!m || !f) return;
    SceneObject* chosen = nullptr;
    const SceneObject* shownBy = nullptr;
    for (size_t i = 0; i < f->posList.size() && i < buttons.size(); ++i)
        if (f->posList[i] == f->nowPos) {
            chosen = buttons[i].Get();
            // Without `shownWith` the button itself decides; a list too short for this index
            // yields null, which hides the mark.
            shownBy = shownWith.empty()      ? chosen
                      : i < shownWith.size() ? shownWith[i].Get()
                                             : nullptr;
            break;
        }
    const bool show = chosen && shownBy && shownBy->ActiveSelf();
    if (show) {
        auto* at = chosen->GetComponent<RectTransform>();
        auto* rect = m->GetComponent<RectTransform>();
        if (at && rect) rect->SetAnchoredPosition(at->AnchoredPosition() + offset);
    }
    // Switched only on a change, since this runs at every late update.
    if (m->ActiveSelf() != show) m->SetActive(show);
}
