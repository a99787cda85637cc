/*
 * Sizes the widget to the screen on waking and again in each late update, writing only when width
 * or height differs.
 */
#include "content/game_scene/screen_fill.h"

#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/ui/rect_transform.h"

using namespace Platform;

void ScreenFill::Fit() {
    if (auto* rect = GetComponent<RectTransform>()) {
        const Vec2 screen = GetEngine().System<Screen>().Size();
        if (rect->Size().x != screen.x || rect->Size().y != screen.y) rect->SetSize(screen);
    }
}
