#include "platform/ui/raycast_targets.h"

#include "platform/core/type_cast.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace Platform {

void RaycastTargets::Refresh(SceneObject& root, const std::vector<Canvas*>& canvases,
                             uint64_t structure, uint64_t registry) {
    if (listed_ && structure == structure_ && registry == registry_) return;
    listed_ = true;
    structure_ = structure;
    registry_ = registry;
    targets_.clear();
    hiders_.clear();
    // Each object's graphics, then its children's subtrees in order: the drawing order.
    stack_.clear();
    stack_.push_back({&root, -1});
    while (!stack_.empty()) {
        Visit v = stack_.back();
        stack_.pop_back();
        SceneObject& o = *v.object;
        // Gone objects have left the tree; the check keeps one that is going out of it.
        if (o.IsDestroyed()) continue;
        int32_t hider = v.hider;
        for (const Canvas* c : canvases)
            if (&c->GetObject() == &o) {
                hiders_.push_back({c, hider});
                hider = static_cast<int32_t>(hiders_.size() - 1);
            }
        for (auto& c : o.Components())
            if (auto* g = CachedCast<Graphic>(c.get()); g && !g->IsDestroyed())
                targets_.push_back({g, g->GetRectTransform(), hider});
        const auto& children = o.GetTransform().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack_.push_back({&(*it)->GetObject(), hider});
    }
}

bool RaycastTargets::Shown(int32_t hider) const {
    for (; hider >= 0; hider = hiders_[static_cast<size_t>(hider)].outer)
        if (!hiders_[static_cast<size_t>(hider)].canvas->Enabled()) return false;
    return true;
}

Graphic* RaycastTargets::TopmostUnder(Vec2 screen) const {
    // Front to back; a graphic's own activity covers its parents' (active in the hierarchy).
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        Graphic& g = *it->graphic;
        if (!g.raycastTarget || !g.IsActiveAndEnabled() || !Shown(it->hider)) continue;
        if (it->rect && it->rect->ContainsScreenPoint(screen)) return &g;
    }
    return nullptr;
}

}  // namespace Platform
