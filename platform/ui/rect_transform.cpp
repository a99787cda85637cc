/*
 * Places a widget on screen by composing frames (origin, angle, scale, size, pivot) from the
 * outermost rectangle inwards. WorldFrame climbs through ParentRect to a root canvas, the screen
 * or a frame still cached, then applies Below once for each rectangle on the way back down.
 * Corners, bounds and hit tests read that frame, while SetPosition and ScreenToLocalPoint invert
 * it. Caches are checked against the engine's structure and layout versions and the screen size,
 * so a setter that alters placement must go through Change.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"

namespace Platform {

namespace {

Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The turn about the screen normal: where the local rotation sends the x axis, seen on screen.
float ScreenAngle(Quat q) {
    Vec3 x = q * Vec3::Right();
    return std::atan2(x.y, x.x) * Mathf::Rad2Deg;
}

}  // namespace

RectTransform& RequireRectTransform(SceneObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

// The cached parent, root flag and frame stay at their defaults, because they describe the
// source's place in the hierarchy.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchor_(other.anchor_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      size_(other.size_) {}

void RectTransform::Awake() {
    GetTransform().MarkLayout();
}

// Without a current engine the value is still stored, but no version is raised. An equal value
// returns early and so leaves cached frames usable.
void RectTransform::Change(Vec2& field, Vec2 value) {
    if (field == value) return;
    field = value;
    if (auto* engine = Engine::CurrentOrNull()) engine->RaiseLayoutVersion();
}

void RectTransform::Refresh() const {
    const uint64_t version = GetEngine().StructureVersion();
    if (structureStamp_ == version) return;
    parentRect_ = nullptr;
    // Ancestors without a RectTransform are skipped, so plain grouping objects do not affect
    // placement.
    for (Transform* t = GetTransform().Parent(); t && !parentRect_; t = t->Parent())
        parentRect_ = t->GetObject().GetComponent<RectTransform>();
    auto* canvas = GetComponent<Canvas>();
    rootCanvas_ = canvas && canvas->IsRoot();
    structureStamp_ = version;
}

bool RectTransform::IsRootCanvas() const {
    Refresh();
    return rootCanvas_;
}

RectTransform* RectTransform::ParentRect() const {
    Refresh();
    return parentRect_;
}

RectTransform::Frame RectTransform::ScreenFrame(const RectTransform& any) {
    Frame f;
    f.size = any.GetEngine().System<InputSystem>().ScreenSize();
    return f;
}

Vec2 RectTransform::Size() const {
    return IsRootCanvas() ? ScreenFrame(*this).size : size_;
}

// With a parent of size (200, 100), centre pivot, origin (400, 300), scale 2 and no turn, anchor
// (1, 0.5) gives anchor point (100, 0). An anchored position of (-10, 0) makes that (90, 0),
// scaled to (180, 0), so the origin is (580, 300).
RectTransform::Frame RectTransform::Below(const Frame& parent) const {
    Vec2 anchorPoint{(anchor_.x - parent.pivot.x) * parent.size.x,
                     (anchor_.y - parent.pivot.y) * parent.size.y};
    Frame f;
    f.origin =
        parent.origin + Rotate(Mul(parent.scale, anchorPoint + anchoredPosition_), parent.angle);
    f.angle = parent.angle + ScreenAngle(GetTransform().LocalRotation());
    Vec3 s = GetTransform().LocalScale();
    f.scale = Mul(parent.scale, {s.x, s.y});
    f.size = size_;
    f.pivot = pivot_;
    return f;
}

RectTransform::Frame RectTransform::WorldFrame() const {
    // The rectangles up to a root canvas, the screen or one whose kept frame still holds, then
    // back down from its frame. A hover test asks for many rectangles of one canvas: each
    // parent's frame is built once per layout.
    const Engine& engine = GetEngine();
    const uint64_t layout = engine.LayoutVersion();
    const uint64_t structure = engine.StructureVersion();
    const Frame screen = ScreenFrame(*this);
    auto kept = [&](const RectTransform& r) {
        return r.frameLayout_ == layout && r.frameStructure_ == structure &&
               r.frameScreen_ == screen.size;
    };
    constexpr size_t kInline = 32;
    const RectTransform* inlineChain[kInline];
    std::vector<const RectTransform*> deepChain;
    size_t depth = 0;
    const RectTransform* r = this;
    for (; r && !r->IsRootCanvas() && !kept(*r); r = r->ParentRect()) {
        if (depth < kInline) {
            inlineChain[depth] = r;
        } else {
            // The 33rd rectangle moves the chain to the heap, copying the first 32 so that indices
            // stay continuous; shallower trees allocate nothing.
            if (deepChain.empty()) deepChain.assign(inlineChain, inlineChain + kInline);
            deepChain.push_back(r);
        }
        ++depth;
    }
    const RectTransform* const* chain = depth <= kInline ? inlineChain : deepChain.data();
    // A root canvas also ends the climb, but its own frame_ is never filled, so the screen frame
    // is used for it.
    const bool fromKept = r && !r->IsRootCanvas();
    Frame f = fromKept ? r->frame_ : screen;
    // A rectangle not awake yet does not raise the layout version when it turns or scales:
    // neither its frame nor those below it are kept.
    bool keep = true;
    // Runs from the outermost entry to this rectangle, since each frame needs its parent's
    // finished one.
    for (size_t i = depth; i-- > 0;) {
        const RectTransform& below = *chain[i];
        f = below.Below(f);
        keep = keep && below.GetTransform().InLayout();
        if (!keep) continue;
        below.frame_ = f;
        below.frameLayout_ = layout;
        below.frameStructure_ = structure;
        below.frameScreen_ = screen.size;
    }
    return f;
}

Vec2 RectTransform::Position() const {
    return WorldFrame().origin;
}

void RectTransform::SetPosition(Vec2 screen) {
    if (IsRootCanvas()) return;
    RectTransform* parentRect = ParentRect();
    Frame parent = parentRect ? parentRect->WorldFrame() : ScreenFrame(*this);
    // A flattened parent axis cannot be inverted, so the position stays as it was.
    if (parent.scale.x == 0 || parent.scale.y == 0) return;
    // Undoes Below in reverse: turn back first, then divide by the scale, then subtract the anchor
    // point.
    Vec2 local = Rotate(screen - parent.origin, -parent.angle);
    local = {local.x / parent.scale.x, local.y / parent.scale.y};
    Vec2 anchorPoint{(anchor_.x - parent.pivot.x) * parent.size.x,
                     (anchor_.y - parent.pivot.y) * parent.size.y};
    Change(anchoredPosition_, local - anchorPoint);
}

float RectTransform::WorldAngle() const {
    return WorldFrame().angle;
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    Frame f = WorldFrame();
    // Corners are measured from the pivot: size (100, 40) with a centre pivot spans (-50, -20) to
    // (50, 20).
    Vec2 min{-f.pivot.x * f.size.x, -f.pivot.y * f.size.y};
    Vec2 max = min + f.size;
    const Vec2 local[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    std::array<Vec2, 4> out;
    for (int i = 0; i < 4; ++i)
        out[i] = f.origin + Rotate(Mul(f.scale, local[i]), f.angle);
    return out;
}

Rect RectTransform::WorldRect() const {
    auto corners = WorldCorners();
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    // A (100, 40) rectangle turned by 90 degrees yields a width of 40 and a height of 100.
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ScreenToLocalPoint(Vec2 screen, Vec2& local) const {
    Frame f = WorldFrame();
    if (f.scale.x == 0 || f.scale.y == 0) return false;
    Vec2 p = Rotate(screen - f.origin, -f.angle);
    // Adding the pivot offset moves the zero point from the pivot to the bottom-left corner, as
    // ContainsScreenPoint expects.
    local = {p.x / f.scale.x + f.pivot.x * f.size.x, p.y / f.scale.y + f.pivot.y * f.size.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    if (!ScreenToLocalPoint(screen, local)) return false;
    Vec2 size = Size();
    return Rect(0, 0, size.x, size.y).Contains(local);
}

}  // namespace Platform
