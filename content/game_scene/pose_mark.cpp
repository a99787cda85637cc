#include "content/game_scene/pose_mark.h"

#include "platform/ui/rect_transform.h"

using namespace Platform;

void PoseMark::Update() {
    SceneObject* m = mark.Get();
    const BaseCharacter* f = fighter.Get();
    if (!m || !f) return;
    SceneObject* chosen = nullptr;
    for (size_t i = 0; i < f->posList.size() && i < buttons.size(); ++i)
        if (f->posList[i] == f->nowPos) {
            chosen = buttons[i].Get();
            break;
        }
    const bool show = chosen && chosen->ActiveSelf();
    if (show) {
        auto* at = chosen->GetComponent<RectTransform>();
        auto* rect = m->GetComponent<RectTransform>();
        if (at && rect) rect->SetAnchoredPosition(at->AnchoredPosition());
    }
    if (m->ActiveSelf() != show) m->SetActive(show);
}
