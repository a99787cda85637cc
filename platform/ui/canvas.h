#pragma once

#include "platform/scene/component.h"

namespace Platform {

/// The root of a tree of widgets drawn over the screen. A canvas with no canvas above it (a
/// root canvas) covers the whole screen; its children's RectTransforms hang from it. Widgets
/// draw in tree order (parents before children, siblings in order), so later ones lie on top.
class Canvas : public Component {
public:
    /// Root canvases draw in ascending order; equal orders in creation order.
    int sortingOrder = 0;

    /// No Canvas on any parent object.
    bool IsRoot() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Platform
