#include "platform/ui/ui_system.h"

#include <algorithm>
#include <functional>

#include "platform/core/type_cast.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace Platform {

namespace {

// The nearest object from `from` up through its parents with an active, enabled H.
template <class H>
SceneObject* FindHandler(SceneObject* from) {
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) {
        for (auto& c : t->GetObject().Components())
            if (CachedCast<H>(c.get()) && c->IsActiveAndEnabled()) return &t->GetObject();
    }
    return nullptr;
}

// Calls every active, enabled H on `object`. Handlers may change the object's components or
// destroy it: they run over a snapshot, each checked before its call.
template <class H>
void Execute(SceneObject* object, const std::function<void(H&)>& call) {
    if (!object || object->IsDestroyed()) return;
    std::vector<Component*> snapshot;
    for (auto& c : object->Components())
        snapshot.push_back(c.get());
    for (Component* c : snapshot) {
        if (object->IsDestroyed()) return;
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = CachedCast<H>(c)) call(*h);
    }
}

// Whether `o` and what lies under it are drawn: gone, inactive objects and disabled nested
// canvases hide their whole subtree.
// `canvases` are every registered canvas: looking the object up among them is cheaper than
// asking each of its components whether it is one.
bool Drawn(SceneObject& o, const std::vector<Canvas*>& canvases) {
    if (o.IsDestroyed() || !o.ActiveInHierarchy()) return false;
    for (const Canvas* c : canvases)
        if (&c->GetObject() == &o && !c->Enabled()) return false;
    return true;
}

Graphic* AsDrawnGraphic(Component* c) {
    auto* g = CachedCast<Graphic>(c);
    return g && g->IsActiveAndEnabled() ? g : nullptr;
}

// The tree under `root` in drawing order: each object's graphics, then its children's.
void CollectGraphics(SceneObject& root, const std::vector<Canvas*>& canvases,
                     std::vector<Graphic*>& out) {
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject& o = *stack.back();
        stack.pop_back();
        if (!Drawn(o, canvases)) continue;
        for (auto& c : o.Components())
            if (Graphic* g = AsDrawnGraphic(c.get())) out.push_back(g);
        const auto& children = o.GetTransform().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(&(*it)->GetObject());
    }
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), input_(engine.System<InputSystem>()) {}

void UiSystem::Register(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    canvases_.push_back(&canvas);
    ++registry_;
}

void UiSystem::Unregister(Canvas& canvas) {
    if (std::erase(canvases_, &canvas) > 0) ++registry_;
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    ListRootCanvases(roots);
    return roots;
}

void UiSystem::ListRootCanvases(std::vector<Canvas*>& roots) const {
    roots.clear();
    for (Canvas* c : canvases_)
        if (c->IsActiveAndEnabled() && c->IsRoot()) roots.push_back(c);
    // Stable and in place (std::stable_sort takes a heap buffer): there are only a few.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && roots[j]->sortingOrder < roots[j - 1]->sortingOrder; --j)
            std::swap(roots[j], roots[j - 1]);
}

std::vector<Graphic*> UiSystem::DrawOrder() const {
    std::vector<Graphic*> out;
    for (Canvas* c : RootCanvases())
        CollectGraphics(c->GetObject(), canvases_, out);
    return out;
}

Graphic* UiSystem::Raycast(Vec2 screen) const {
    // The reverse of DrawOrder, over each root canvas's kept list: every pointer event asks.
    std::vector<Canvas*>& roots = rootsScratch_;
    ListRootCanvases(roots);
    const uint64_t structure = engine_.StructureVersion();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        RaycastTargets& targets = (*it)->Targets();
        targets.Refresh((*it)->GetObject(), canvases_, structure, registry_);
        if (Graphic* g = targets.TopmostUnder(screen)) return g;
    }
    return nullptr;
}

SceneObject* UiSystem::HitObject(Vec2 screen) const {
    Graphic* g = Raycast(screen);
    return g ? &g->GetObject() : nullptr;
}

void UiSystem::ProcessInput() {
    for (const InputEvent& e : input_.FrameEvents()) {
        if (!e.IsPointer()) continue;
        Move(e.position);
        if (e.type == InputEventType::PointerDown) Down(e.button, e.position);
        if (e.type == InputEventType::PointerUp) Up(e.button, e.position);
    }
    // Widgets move and appear under a still pointer too; while nothing that places, shows or
    // hides a widget changed, the pointer lies over what it did.
    if (!input_.PointerPresent()) return;
    const Vec2 position = input_.PointerPosition();
    if (hoverKnown_ && position == hoverPosition_ && engine_.LayoutVersion() == hoverLayout_ &&
        input_.ScreenSize() == hoverScreen_)
        return;
    UpdateHover(position);
}

void UiSystem::Move(Vec2 position) {
    Vec2 delta = hasLast_ ? position - last_ : Vec2{};
    last_ = position;
    hasLast_ = true;
    UpdateHover(position);
    if (delta == Vec2{}) return;

    for (size_t b = 0; b < presses_.size(); ++b) {
        Press& p = presses_[b];
        SceneObject* drag = p.drag.Get();
        if (!p.pressed || !drag) continue;
        PointerEventData data{position, delta, p.pressPosition, static_cast<PointerButton>(b)};
        if (!p.dragging && Vec2::Distance(position, p.pressPosition) >= dragThreshold_) {
            p.dragging = true;
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            if (SceneObject* pressed = p.press.Get(); pressed && pressed != drag) {
                Execute<IPointerUpHandler>(pressed,
                                           [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                p.press.Reset();
            }
        }
        if (p.dragging)
            Execute<IDragHandler>(p.drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void UiSystem::Down(PointerButton button, Vec2 position) {
    auto b = static_cast<size_t>(button);
    if (b >= presses_.size() || presses_[b].pressed) return;  // a repeated down changes nothing
    SceneObject* target = HitObject(position);
    PointerEventData data{position, {}, position, button};

    Press p;
    p.pressed = true;
    p.pressPosition = position;
    p.click = FindHandler<IPointerClickHandler>(target);
    p.drag = FindHandler<IDragHandler>(target);
    SceneObject* pressed = FindHandler<IPointerDownHandler>(target);
    p.press = pressed ? pressed : p.click.Get();
    presses_[b] = p;
    Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void UiSystem::Up(PointerButton button, Vec2 position) {
    auto b = static_cast<size_t>(button);
    if (b >= presses_.size() || !presses_[b].pressed) return;
    Press p = presses_[b];
    presses_[b] = Press{};  // handlers below may press again
    PointerEventData data{position, {}, p.pressPosition, button};

    Execute<IPointerUpHandler>(p.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    SceneObject* click = p.click.Get();
    if (!p.dragging && click && click == FindHandler<IPointerClickHandler>(HitObject(position)))
        Execute<IPointerClickHandler>(click,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (p.dragging)
        Execute<IEndDragHandler>(p.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void UiSystem::UpdateHover(Vec2 position) {
    // Kept before the test: a change that enter and exit handlers make is seen next frame.
    hoverKnown_ = true;
    hoverPosition_ = position;
    hoverLayout_ = engine_.LayoutVersion();
    hoverScreen_ = input_.ScreenSize();
    // The lists rotate through kept buffers: a pointer resting over a moving layout is tested
    // every frame and allocates nothing while it lies over the same objects. When that changes
    // the handlers walk copies, since one may test again (it moves a widget).
    hoverScratch_.clear();
    if (SceneObject* o = HitObject(position))
        for (Transform* t = &o->GetTransform(); t; t = t->Parent())
            hoverScratch_.emplace_back(&t->GetObject());
    auto contains = [](const std::vector<Handle<SceneObject>>& list, const Handle<SceneObject>& h) {
        return std::find(list.begin(), list.end(), h) != list.end();
    };
    hoverBefore_.swap(hovered_);
    hovered_.swap(hoverScratch_);
    if (hovered_ == hoverBefore_) return;  // the same objects: no enter or exit
    const std::vector<Handle<SceneObject>> before = hoverBefore_;
    const std::vector<Handle<SceneObject>> now = hovered_;
    PointerEventData data{position, {}, {}, PointerButton::Left};
    // Leave from the innermost out, enter from the outermost in.
    for (const Handle<SceneObject>& h : before)
        if (!contains(now, h))
            Execute<IPointerExitHandler>(h.Get(),
                                         [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (!contains(before, *it))
            Execute<IPointerEnterHandler>(it->Get(),
                                          [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
}

}  // namespace Platform
