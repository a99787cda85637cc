/*
 * Works out the strips taken at the screen's top and bottom from the rows now shown, and hands
 * them to each damage text. Hidden rows and dead handles take no room.
 */
#include "content/game_scene/shot_text_room.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/scene/screen.h"

using namespace Platform;

void ShotTextRoom::LateUpdate() {
    // The rows' world rectangles are dear to work out every frame, and headless nothing draws.
    if (GetEngine().System<Screen>().RendererAttached()) Apply();
}

void ShotTextRoom::Apply() {
    const float height = GetEngine().System<Screen>().Size().y;
    float top = 0, bottom = floor;
    // World y grows upwards: on a screen 1000 high, a row whose lower edge is at 900 clears 1000 -
    // 900 + 20 = 120 with the default margin.
    for (const auto& r : above)
        if (const RectTransform* rect = r.Get(); rect && rect->GetObject().ActiveInHierarchy())
            top = std::max(top, height - rect->WorldRect().y + margin);
    for (const auto& r : below)
        if (const RectTransform* rect = r.Get(); rect && rect->GetObject().ActiveInHierarchy()) {
            const Rect w = rect->WorldRect();
            bottom = std::max(bottom, w.y + w.height + margin);
        }
    for (const auto& t : texts)
        if (WorldText* text = t.Get()) {
            text->clearTop = top;
            text->clearBottom = bottom;
            text->maxShare = maxShare;
        }
}
