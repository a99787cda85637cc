/*
 * Compares the widget's size with the screen's on waking and after each frame's updates, and
 * writes it only when they differ; an empty or foreign handle is looked up again first.
 */
#include "content/game_scene/screen_fill.h"

#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/ui/rect_transform.h"

using namespace Platform;

void ScreenFill::Fit() {
    RectTransform* rect = rect_.Get();
    // A copy's kept handle may name the original's rectangle.
    if (!rect || &rect->GetObject() != &GetObject()) {
        rect = GetComponent<RectTransform>();
        rect_ = rect;
        if (!rect) return;
    }
    const Vec2 screen = GetEngine().System<Screen>().Size();
    const Vec2 size = rect->Size();
    if (size.x != screen.x || size.y != screen.y) rect->SetSize(screen);
}
