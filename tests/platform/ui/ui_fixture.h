/*
 * Gives the UI tests a running engine with a root canvas, helpers that build widgets, and
 * recorders that turn pointer events into strings. A test builds its objects with Widget, attaches
 * recorders with Record, queues steps on Script() and calls Play to run them and collect the
 * strings. Recorders attached through Record share one log in call order, so comparing it checks
 * the order between objects as well as the events themselves.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace Platform::Testing {

/// Writes "<object>:<event>" (with the delta for drags) for every pointer event it gets.
class PointerRecorder : public Component,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
public:
    // Not owned. Record points it at the fixture's log; while it is null, events are dropped
    // silently.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }

protected:
    void Note(const std::string& what) {
        if (log) log->push_back(Name() + ":" + what);
    }
};

// An object with this recorder takes part in dragging: a press that moves past the threshold ends
// in EndDrag instead of Click.
class DragRecorder : public PointerRecorder,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnBeginDrag(const PointerEventData& d) override { Note("BeginDrag" + Delta(d)); }
    void OnDrag(const PointerEventData& d) override { Note("Drag" + Delta(d)); }
    void OnEndDrag(const PointerEventData& d) override { Note("EndDrag" + Delta(d)); }

private:
    static std::string Delta(const PointerEventData& d) {
        // The casts cut towards zero, so a delta of (-10.6, 3.2) is written as (-10,3).
        return "(" + std::to_string(static_cast<int>(d.delta.x)) + "," +
               std::to_string(static_cast<int>(d.delta.y)) + ")";
    }
};

/// An engine with a root canvas on a 1000 x 800 screen; widgets placed by their bottom-left
/// corner in their parent's frame.
class UiFixture : public ::testing::Test {
protected:
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    InputSystem& input = engine.System<InputSystem>();
    UiSystem& ui = engine.System<UiSystem>();
    // This initialiser already runs MakeCanvas, which uses engine and input, so both must be
    // declared above it.
    SceneObject& canvas = MakeCanvas("Canvas");
    std::vector<std::string> log;

    SceneObject& MakeCanvas(const std::string& name) {
        // Runs for every canvas, so making another one later puts a changed screen size back to
        // 1000 x 800.
        input.SetScreenSize({1000, 800});
        SceneObject& o = engine.CreateObject(name);
        o.AddComponent<Canvas>();
        return o;
    }

    /// An object with a RectTransform at `rect` (bottom-left corner and size) and an Image.
    SceneObject& Widget(const std::string& name, SceneObject& parent, Rect rect) {
        SceneObject& o = engine.CreateObject(name, &parent);
        auto& r = o.AddComponent<RectTransform>();
        // With anchor and pivot both at the corner, the anchored position is the plain distance
        // between the two bottom-left corners: (10, 10) in a parent at (100, 50) lands at (110,
        // 60).
        r.SetAnchor({0, 0});
        r.SetPivot({0, 0});
        r.SetAnchoredPosition({rect.x, rect.y});
        r.SetSize({rect.width, rect.height});
        // The image is the widget's raycast target, which lets the pointer land on it.
        o.AddComponent<Image>();
        return o;
    }

    template <class R = PointerRecorder>
    R& Record(SceneObject& o) {
        auto& r = o.AddComponent<R>();
        r.log = &log;
        return r;
    }

    ScriptedInput& Script() { return input.Script(); }
    /// Runs the frames the script holds (at least one) and returns the log, cleared.
    std::vector<std::string> Play() {
        do
            engine.RunFrame();
        while (Script().PendingFrames() > 0);
        std::vector<std::string> out;
        // Events from frames run directly through the engine gather here too, and come out with
        // the next Play unless the test clears them.
        out.swap(log);
        return out;
    }
};

using Log = std::vector<std::string>;

}  // namespace Platform::Testing
