#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/ui/layout_setting.h"
#include "platform/ui/raycast_targets.h"

namespace Platform {

/// The root of a tree of widgets drawn over the screen. A canvas with no canvas above it (a
/// root canvas) covers the whole screen; its children's RectTransforms hang from it. Widgets
/// draw in tree order (parents before children, siblings in order), so later ones lie on top.
class Canvas : public Component {
public:
    /// Root canvases draw in ascending order; equal orders in creation order.
    LayoutSetting<int> sortingOrder = 0;

    Canvas() { MarkLayoutPart(); }
    /// A copy finds its own parents again.
    Canvas(const Canvas& other) : Component(other), sortingOrder(other.sortingOrder) {}

    /// No Canvas on any parent object.
    bool IsRoot() const;

    /// The graphics of its tree as the pointer tests them (a copy lists its own).
    RaycastTargets& Targets() const { return targets_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The search up the parents, kept while the engine's structure version holds.
    mutable bool root_ = false;
    mutable uint64_t structureStamp_ = 0;
    mutable RaycastTargets targets_;
};

}  // namespace Platform
