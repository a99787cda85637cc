#pragma once

#include <array>
#include <cstdint>

#include "platform/core/quat.h"
#include "platform/core/rect.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace Platform {

/// The rectangle of a UI widget, in screen pixels (origin bottom-left, y up).
///
/// The widget hangs from its parent: the nearest parent object with a RectTransform, or the
/// screen. `Anchor` is a point of the parent's rectangle (fractions of its size: (0, 0) its
/// bottom-left corner, (0.5, 0.5) its centre); the widget's `Pivot` (fractions of its own size)
/// sits `AnchoredPosition` pixels from it. Turning and scaling come from the object's Transform:
/// its local rotation about z (degrees, counter-clockwise on screen) and its local x and y scale,
/// about the pivot, so tweens and animations of the Transform move widgets too. The Transform's
/// local position is not used. The rectangle of a root canvas is the screen.
class RectTransform : public Component {
public:
    RectTransform() = default;
    /// A copy finds its own parents again.
    RectTransform(const RectTransform& other);

    Vec2 Anchor() const { return anchor_; }
    void SetAnchor(Vec2 fractions) { Change(anchor_, fractions); }
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 fractions) { Change(pivot_, fractions); }
    /// Pixels from the anchor point to the pivot, in the parent's (unscaled) frame.
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 pixels) { Change(anchoredPosition_, pixels); }
    /// Width and height in pixels before scale; a root canvas reports the screen size.
    Vec2 Size() const;
    void SetSize(Vec2 pixels) { Change(size_, pixels); }

    /// The object's local rotation (only its turn about z places the widget).
    Quat LocalRotation() const { return GetTransform().LocalRotation(); }
    void SetLocalRotation(Quat q) { GetTransform().SetLocalRotation(q); }
    Vec3 LocalEulerAngles() const { return GetTransform().LocalEulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { GetTransform().SetLocalEulerAngles(degrees); }

    /// The pivot's screen position in pixels.
    Vec2 Position() const;
    /// Moves the pivot to a screen position (changes AnchoredPosition).
    void SetPosition(Vec2 screen);
    /// Turn on screen in degrees, counter-clockwise, summed through the parents.
    float WorldAngle() const;
    /// Corners on screen: bottom-left, top-left, top-right, bottom-right (of the unturned
    /// rectangle, each turned with it).
    std::array<Vec2, 4> WorldCorners() const;
    /// The smallest upright screen rectangle holding the corners.
    Rect WorldRect() const;
    /// Whether a screen point lies on the rectangle (the minimum edges included, the maximum
    /// ones excluded, in the widget's own frame).
    bool ContainsScreenPoint(Vec2 screen) const;
    /// A screen point in the widget's own frame: pixels from its bottom-left corner, before
    /// turn and scale. False (and `local` untouched) when a scale of zero flattens it.
    bool ScreenToLocalPoint(Vec2 screen, Vec2& local) const;

    /// The rectangle this one hangs from, or null for the screen.
    RectTransform* ParentRect() const;
    /// A Canvas on this object with no canvas above it: the rectangle is the screen.
    bool IsRootCanvas() const;

protected:
    void Awake() override;

private:
    struct Frame {
        Vec2 origin;  // the pivot on screen
        float angle = 0;
        Vec2 scale{1, 1};
        Vec2 size;
        Vec2 pivot;
    };
    /// Built from the outermost rectangle in, in a loop, with the operations of the nested
    /// definition in the same order.
    Frame WorldFrame() const;
    static Frame ScreenFrame(const RectTransform& any);
    /// This rectangle's own frame below its parent's.
    Frame Below(const Frame& parent) const;
    /// Raises the layout version when the value changes.
    void Change(Vec2& field, Vec2 value);
    /// Brings the kept parent rectangle and root-canvas flag up to the hierarchy.
    void Refresh() const;

    // The searches up the parents, kept while the engine's structure version holds.
    mutable RectTransform* parentRect_ = nullptr;
    mutable bool rootCanvas_ = false;
    mutable uint64_t structureStamp_ = 0;
    // The world frame as last built, kept while the engine's layout and structure versions and
    // the screen's size hold (every input of it raises one of them).
    mutable Frame frame_;
    mutable uint64_t frameLayout_ = 0;
    mutable uint64_t frameStructure_ = 0;
    mutable Vec2 frameScreen_;

    Vec2 anchor_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 size_{100, 100};
};

/// The RectTransform of `object`, added (centred, 100 x 100) when it has none.
RectTransform& RequireRectTransform(SceneObject& object);

}  // namespace Platform
