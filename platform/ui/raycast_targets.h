#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/vec.h"

namespace Platform {

class Canvas;
class Graphic;
class RectTransform;
class SceneObject;

/// The graphics of a root canvas's tree in drawing order, kept while the tree's shape holds, so
/// that a hover test looks at the graphics only instead of walking every object and asking each
/// component what it is.
///
/// The list holds every graphic of the tree, shown or not: activity, enabling and the raycast
/// flag are read at each test, so only what changes the tree itself (objects and components
/// added or destroyed, re-parenting, canvases registered or leaving) lists it again.
class RaycastTargets {
public:
    /// Lists the tree under `root` again unless it was listed at these versions. `canvases`
    /// are every registered canvas: a disabled one hides its subtree.
    void Refresh(SceneObject& root, const std::vector<Canvas*>& canvases, uint64_t structure,
                 uint64_t registry);

    /// The last shown raycast target in drawing order under `screen`, or null.
    Graphic* TopmostUnder(Vec2 screen) const;

private:
    struct Target {
        Graphic* graphic;
        RectTransform* rect;
        int32_t hider;  // the innermost canvas around it (index in hiders_), or -1
    };
    struct Hider {
        const Canvas* canvas;
        int32_t outer;
    };
    struct Visit {
        SceneObject* object;
        int32_t hider;
    };

    bool Shown(int32_t hider) const;

    std::vector<Target> targets_;
    std::vector<Hider> hiders_;
    std::vector<Visit> stack_;
    bool listed_ = false;
    uint64_t structure_ = 0;
    uint64_t registry_ = 0;
};

}  // namespace Platform
