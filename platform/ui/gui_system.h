#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/input/input_system.h"
#include "platform/scene/engine_system.h"
#include "platform/ui/text_anchor.h"

namespace Platform {

class Component;

/// How a label is drawn.
struct GuiStyle {
    /// Line height in pixels; 0 for the default size.
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor = Color::White();
};

enum class GuiCommandType { BeginWindow, EndWindow, Label, Toggle };

/// One thing the GUI pass drew, for the front end to replay and tests to read.
struct GuiCommand {
    GuiCommandType type = GuiCommandType::Label;
    bool inWindow = false;
    int windowId = 0;  // when inWindow
    /// GUI pixels: origin at the top-left corner of the screen, y down. Windows: the whole
    /// window; EndWindow: empty.
    Rect rect;
    std::string text;  // window title, label text, toggle label
    int fontSize = 0;  // labels, as drawn (never 0)
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color = Color::White();
    bool on = false;  // toggles: the state after this pass
};

/// The immediate-mode GUI of debug tools. Once a frame, in the engine's drawing phase, it calls
/// the OnGUI hook of every started, active and enabled component whose type overrides it, in
/// creation order; controls drawn there are recorded as commands (Commands()), and react to the
/// pointer's primary button.
/// Headless nothing is shown; the desktop front end replays the commands.
///
/// GUI coordinates are pixels with the origin at the top-left corner of the screen and y down:
/// a screen point (x, y) (origin bottom-left) is (x, screen height - y) here.
///
/// Controls: a toggle flips when the button goes down and comes up over it. A window takes the
/// press when it lay topmost under the pointer in the previous frame (a pressed window comes to
/// the front); controls of other windows and outside windows ignore it. Within a window, the
/// first control under the press takes it; DragWindow, called after the controls, takes what
/// they left and moves the window with the pointer until release.
class GuiSystem : public EngineSystem {
public:
    static constexpr int kDefaultFontSize = 13;
    /// Height of a window's title bar, the padding inside windows and between controls, and
    /// the height of a toggle, in pixels.
    static constexpr float kTitleHeight = 18;
    static constexpr float kPadding = 4;
    static constexpr float kSpacing = 2;
    static constexpr float kToggleHeight = 18;
    /// Height a label of this font size takes in a layout (0: the default size).
    static float LineHeight(int fontSize);

    explicit GuiSystem(Engine& engine);

    // Controls: only during the pass (an OnGUI hook). Laid-out controls stack downwards in the
    // current window's content area (below the title bar), or from the screen's top-left corner
    // outside windows, at the area's full width. Explicit rectangles are relative to the
    // window's top-left corner, or the screen's.

    /// A movable window with `id` at `rect`, titled `title`; `content` draws its controls and is
    /// called with `id` after the calling OnGUI returns (windows lie over other controls), so a
    /// change it makes to the caller's rectangle outlives the caller's assignment of the result.
    /// Returns `rect`, moved by the pointer while the window is dragged. No nesting.
    Rect Window(int id, Rect rect, std::function<void(int)> content, std::string_view title);
    void Label(std::string_view text, const GuiStyle& style = {});
    void Label(Rect rect, std::string_view text, const GuiStyle& style = {});
    /// A check box with a label; returns the state after this pass.
    bool Toggle(bool value, std::string_view text);
    bool Toggle(Rect rect, bool value, std::string_view text);
    /// Inside a window's content: dragging the whole window moves it.
    void DragWindow();
    /// Inside a window's content: dragging within `area` (relative to the window) moves it;
    /// pass the title bar, (0, 0, width, kTitleHeight), to drag by the title.
    void DragWindow(Rect area);

    /// Inside a window's content: the window height its laid-out controls need so far (title
    /// bar, paddings and the stacked controls), for a window that grows to fit what it holds.
    float FittingHeight() const;

    /// Whether a control changed a value during the current component's pass; reset before
    /// each OnGUI hook.
    bool Changed() const { return changed_; }
    void SetChanged(bool changed) { changed_ = changed; }
    bool InPass() const { return inPass_; }

    /// What the last pass drew, in order. Valid until the next pass.
    const std::vector<GuiCommand>& Commands() const { return commands_; }

    /// A screen point (origin bottom-left) in GUI coordinates, and back.
    Vec2 ToGui(Vec2 screen) const;
    Vec2 ToScreen(Vec2 gui) const;

    void Draw() override;

private:
    struct Group {
        bool inWindow = false;
        int id = 0;
        Rect rect;        // the window, or the screen
        Vec2 origin;      // where the layout starts
        float width = 0;  // of the layout
        float cursor = 0;
        int ordinal = 0;  // counts the interactive controls
    };
    struct ControlKey {
        bool inWindow = false;
        int window = 0;
        int ordinal = 0;
        bool operator==(const ControlKey&) const = default;
    };
    struct PendingWindow {
        int id;
        Rect rect;
        std::string title;
        std::function<void(int)> content;
    };

    Group& Current();
    Rect NextRect(float height);
    Rect Absolute(Rect relative);
    bool PressFor(const Group& g) const;
    void AddLabel(Rect abs, std::string_view text, const GuiStyle& style);
    bool AddToggle(Rect abs, bool value, std::string_view text);
    void BeginPass();
    void RunWindow(PendingWindow& w);
    void EndPass();

    Engine& engine_;
    InputSystem& input_;
    std::vector<GuiCommand> commands_;
    bool inPass_ = false;
    bool changed_ = false;

    // The pointer's primary button this frame, in GUI coordinates.
    Vec2 pointer_;
    bool held_ = false;  // across frames
    bool pressed_ = false, released_ = false;
    Vec2 pressPos_, releasePos_;
    bool pressClaimed_ = false;
    std::optional<int> pressWindow_;  // the window under the press, if any

    Group screen_;
    std::optional<Group> window_;
    std::vector<PendingWindow> pending_;
    std::optional<ControlKey> active_;     // the control holding the press
    std::optional<ControlKey> releaseOf_;  // the control this frame's release ends
    std::optional<int> dragWindow_;
    Vec2 dragLast_;

    struct Shown {
        int id;
        Rect rect;
    };
    std::vector<Shown> shown_;     // windows of the last pass, back to front
    std::vector<Shown> shownNow_;  // of this pass, in drawing order
};

}  // namespace Platform
