/*
 * Builds an immediate-mode GUI: controls are redrawn in each pass, append commands to a list and
 * answer input on the spot. Draw has BeginPass reduce the frame's pointer events to one press and
 * one release, then runs each component's GUI hook followed by the windows that hook queued.
 * Controls place themselves through the current group, which is the open window or else the
 * screen. A press goes to one window or to the screen, and the first control to claim it wins.
 * EndPass saves the window stacking that the next pass uses for hit testing.
 */
#include "platform/ui/gui_system.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/engine.h"

namespace Platform {

// A font size of 16 gives a line of 20; zero or less means the default size.
float GuiSystem::LineHeight(int fontSize) {
    return static_cast<float>((fontSize > 0 ? fontSize : kDefaultFontSize) + 4);
}

GuiSystem::GuiSystem(Engine& engine) : engine_(engine), input_(engine.System<InputSystem>()) {}

// Flips y, since GUI y grows downwards from the top: on a screen 1080 high, y 1000 becomes 80.
// ToScreen is the same flip back.
Vec2 GuiSystem::ToGui(Vec2 screen) const {
    return {screen.x, input_.ScreenSize().y - screen.y};
}

Vec2 GuiSystem::ToScreen(Vec2 gui) const {
    return {gui.x, input_.ScreenSize().y - gui.y};
}

GuiSystem::Group& GuiSystem::Current() {
    return window_ ? *window_ : screen_;
}

Rect GuiSystem::NextRect(float height) {
    Group& g = Current();
    Rect r(g.origin.x, g.origin.y + g.cursor, g.width, height);
    // The gap is added after every control, the last one included, which FittingHeight has to take
    // off again.
    g.cursor += height + kSpacing;
    return r;
}

float GuiSystem::FittingHeight() const {
    if (!window_) return 0;
    // Drops the gap after the last control; the max keeps a window without flowing controls from
    // going below zero.
    return kTitleHeight + kPadding + std::max(0.0f, window_->cursor - kSpacing) + kPadding;
}

// Offsets count from the group's outer corner, title bar and padding included, and leave the flow
// cursor alone. In a window at (100, 50), (10, 20) becomes (110, 70).
Rect GuiSystem::Absolute(Rect relative) {
    const Group& g = Current();
    return {g.rect.x + relative.x, g.rect.y + relative.y, relative.width, relative.height};
}

// A press over a window is withheld from screen controls, even when nothing in that window claims
// it.
bool GuiSystem::PressFor(const Group& g) const {
    if (!pressed_ || pressClaimed_) return false;
    return g.inWindow ? pressWindow_ == g.id : !pressWindow_;
}

Rect GuiSystem::Window(int id, Rect rect, std::function<void(int)> content,
                       std::string_view title) {
    assert(inPass_ && "GUI controls are drawn only in OnGUI");
    assert(!window_ && "windows do not nest");
    // The caller must keep the returned rect and pass it in next time, or the drag is lost. If the
    // pointer went from x 300 to 312, the window moves 12; updating dragLast_ stops that step from
    // counting twice.
    if (dragWindow_ == id) {
        rect.x += pointer_.x - dragLast_.x;
        rect.y += pointer_.y - dragLast_.y;
        dragLast_ = pointer_;
    }
    pending_.push_back({id, rect, std::string(title), std::move(content)});
    return rect;
}

void GuiSystem::RunWindow(PendingWindow& w) {
    GuiCommand begin;
    begin.type = GuiCommandType::BeginWindow;
    begin.inWindow = true;
    begin.windowId = w.id;
    begin.rect = w.rect;
    begin.text = w.title;
    commands_.push_back(begin);

    Group g;
    g.inWindow = true;
    g.id = w.id;
    g.rect = w.rect;
    g.origin = {w.rect.x + kPadding, w.rect.y + kTitleHeight + kPadding};
    g.width = std::max(0.0f, w.rect.width - 2 * kPadding);
    // While this is set, Current() sends the content's controls to this window, with a fresh
    // cursor and ordinal.
    window_ = g;
    if (w.content) w.content(w.id);
    window_.reset();

    GuiCommand end;
    end.type = GuiCommandType::EndWindow;
    end.inWindow = true;
    end.windowId = w.id;
    commands_.push_back(end);
    shownNow_.push_back({w.id, w.rect});
}

void GuiSystem::Label(std::string_view text, const GuiStyle& style) {
    assert(inPass_ && "GUI controls are drawn only in OnGUI");
    AddLabel(NextRect(LineHeight(style.fontSize)), text, style);
}

void GuiSystem::Label(Rect rect, std::string_view text, const GuiStyle& style) {
    assert(inPass_ && "GUI controls are drawn only in OnGUI");
    AddLabel(Absolute(rect), text, style);
}

void GuiSystem::AddLabel(Rect abs, std::string_view text, const GuiStyle& style) {
    GuiCommand c;
    c.type = GuiCommandType::Label;
    c.inWindow = window_.has_value();
    c.windowId = window_ ? window_->id : 0;
    c.rect = abs;
    c.text = std::string(text);
    c.fontSize = style.fontSize > 0 ? style.fontSize : kDefaultFontSize;
    c.alignment = style.alignment;
    c.color = style.textColor;
    commands_.push_back(std::move(c));
}

bool GuiSystem::Toggle(bool value, std::string_view text) {
    assert(inPass_ && "GUI controls are drawn only in OnGUI");
    return AddToggle(NextRect(kToggleHeight), value, text);
}

bool GuiSystem::Toggle(Rect rect, bool value, std::string_view text) {
    assert(inPass_ && "GUI controls are drawn only in OnGUI");
    return AddToggle(Absolute(rect), value, text);
}

bool GuiSystem::AddToggle(Rect abs, bool value, std::string_view text) {
    Group& g = Current();
    // A toggle is known by its place in the drawing order of its group, so that order must hold
    // from press to release. Labels take no number.
    ControlKey key{g.inWindow, g.inWindow ? g.id : 0, g.ordinal++};
    if (PressFor(g) && abs.Contains(pressPos_)) {
        pressClaimed_ = true;
        active_ = key;
        // Set only when empty: after a release that ended an earlier press, releaseOf_ may already
        // name that press's control.
        if (!releaseOf_) releaseOf_ = key;
    }
    // Flips only if press and release hit the same toggle; sliding off before letting go leaves
    // the value. A press and release within one frame flips it in this very call.
    if (released_ && releaseOf_ == key && abs.Contains(releasePos_)) {
        value = !value;
        changed_ = true;
    }
    GuiCommand c;
    c.type = GuiCommandType::Toggle;
    c.inWindow = g.inWindow;
    c.windowId = g.inWindow ? g.id : 0;
    c.rect = abs;
    c.text = std::string(text);
    c.fontSize = kDefaultFontSize;
    c.on = value;
    commands_.push_back(std::move(c));
    return value;
}

void GuiSystem::DragWindow() {
    assert(window_ && "DragWindow belongs in a window's content");
    DragWindow(Rect(0, 0, window_->rect.width, window_->rect.height));
}

// Takes the press only if no control claimed it before, so call this after the controls it
// overlaps, or they get no clicks.
void GuiSystem::DragWindow(Rect area) {
    assert(window_ && "DragWindow belongs in a window's content");
    if (PressFor(*window_) && Absolute(area).Contains(pressPos_)) {
        pressClaimed_ = true;
        dragWindow_ = window_->id;
        dragLast_ = pressPos_;
    }
}

void GuiSystem::BeginPass() {
    commands_.clear();
    shownNow_.clear();
    pressed_ = released_ = pressClaimed_ = false;
    pressWindow_.reset();
    releaseOf_.reset();

    // True when the first left-button event is a release, which then belongs to a press from an
    // earlier frame.
    bool upFirst = false;
    for (const InputEvent& e : input_.FrameEvents()) {
        if (e.button != PointerButton::Left) continue;
        if (e.type == InputEventType::PointerDown) {
            if (!pressed_) {
                pressed_ = true;
                pressPos_ = ToGui(e.position);
            }
            held_ = true;
        } else if (e.type == InputEventType::PointerUp) {
            if (!pressed_ && !released_) upFirst = true;
            released_ = true;
            releasePos_ = ToGui(e.position);
            held_ = false;
        }
    }
    pointer_ = ToGui(input_.PointerPosition());
    // A release that comes before this frame's press ends the press of an earlier frame.
    if (upFirst) releaseOf_ = active_;

    if (pressed_) {
        // Searches last pass's windows from the top, the back of shown_. The hit one moves to the
        // back: pressing B in A, B, C gives A, C, B. The erase invalidates the iterator, so the
        // loop must break.
        for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
            if (it->rect.Contains(pressPos_)) {
                pressWindow_ = it->id;
                Shown front = *it;
                shown_.erase(std::next(it).base());
                shown_.push_back(front);
                break;
            }
        }
    }

    Vec2 size = input_.ScreenSize();
    screen_ = Group{};
    screen_.rect = Rect(0, 0, size.x, size.y);
    screen_.width = size.x;
}

void GuiSystem::EndPass() {
    // Cleared after drawing, so a drag still takes its last movement in the frame of the release.
    if (!held_) {
        active_.reset();
        dragWindow_.reset();
    }
    // Keep the stacking of windows still shown; new ones go on top in drawing order.
    std::vector<Shown> next;
    // With 1, 2 stacked before and 3, 2 drawn now, the result is 2, 3. Kept windows take this
    // pass's rect.
    for (const Shown& s : shown_) {
        auto now = std::find_if(shownNow_.begin(), shownNow_.end(),
                                [&](const Shown& n) { return n.id == s.id; });
        if (now != shownNow_.end()) next.push_back(*now);
    }
    for (const Shown& n : shownNow_) {
        bool known =
            std::any_of(next.begin(), next.end(), [&](const Shown& s) { return s.id == n.id; });
        if (!known) next.push_back(n);
    }
    shown_ = std::move(next);
}

void GuiSystem::Draw() {
    BeginPass();
    inPass_ = true;
    engine_.ForEachGuiComponent([this](Component& c) {
        changed_ = false;
        ComponentHooks::Gui(c);
        // Taking the queue into a local leaves pending_ empty for the next component. A window's
        // content may destroy the component, whose remaining windows are then skipped.
        std::vector<PendingWindow> windows;
        windows.swap(pending_);
        for (PendingWindow& w : windows)
            if (!c.IsDestroyed()) RunWindow(w);
    });
    inPass_ = false;
    EndPass();
}

}  // namespace Platform
