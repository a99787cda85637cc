/*
 * Registers each canvas with the UiSystem while it lives and works out on demand whether it is a
 * root.
 */
#include "platform/ui/canvas.h"

#include "platform/scene/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace Platform {

bool Canvas::IsRoot() const {
    const uint64_t version = GetEngine().StructureVersion();
    if (structureStamp_ != version) {
        Transform* parent = GetTransform().Parent();
        // The search starts at the parent's object, so this canvas never finds itself.
        root_ = !parent || !parent->GetObject().GetComponentInParent<Canvas>();
        structureStamp_ = version;
    }
    return root_;
}

void Canvas::Awake() {
    RequireRectTransform(GetObject());
    GetEngine().System<UiSystem>().Register(*this);
}

void Canvas::OnDestroy() {
    if (auto* ui = GetEngine().FindSystem<UiSystem>()) ui->Unregister(*this);
}

}  // namespace Platform
