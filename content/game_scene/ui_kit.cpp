/*
 * Builds the scene's widgets in layers. Widget creates a child object and places its rectangle;
 * the other makers start from it and add a shade, text or image, and MakeButton puts a Button on
 * top of a Picture. Each call creates a new object, and names are not checked for duplicates.
 */
#include "content/game_scene/ui_kit.h"

#include "content/game_scene/look.h"
#include "content/game_scene/screen_fill.h"
#include "content/game_scene/tuning.h"
#include "platform/scene/screen.h"
#include "platform/ui/rect_transform.h"

using namespace Platform;

namespace UiKit {

SceneObject& Widget(Engine& e, SceneObject& parent, const std::string& name, const Spot& spot) {
    SceneObject& o = e.CreateObject(name, &parent);
    RectTransform& rect = RequireRectTransform(o);
    rect.SetAnchor(spot.anchor);
    // The centre pivot is what makes a Spot's position mean the widget's centre. Callers that need
    // a fixed edge change it afterwards, as the health bars do.
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(spot.position);
    rect.SetSize(spot.size);
    return o;
}

SceneObject& Panel(Engine& e, SceneObject& parent, const std::string& name, Color shade) {
    SceneObject& panel = Widget(e, parent, name, {{0, 0}, e.System<Screen>().Size()});
    panel.AddComponent<ScreenFill>();
    panel.AddComponentWith<Image>([&](Image& i) { i.color = shade; });
    return panel;
}

Text& Label(Engine& e, SceneObject& parent, const std::string& name, const Spot& spot,
            const std::string& text, int fontSize, bool hit) {
    SceneObject& o = Widget(e, parent, name, spot);
    return o.AddComponentWith<Text>([&](Text& t) {
        t.text = text;
        t.fontSize = fontSize;
        t.alignment = TextAnchor::MiddleCenter;
        t.color = GameLook::kTextColor;
        t.raycastTarget = hit;
    });
}

Image& Picture(Engine& e, SceneObject& parent, const std::string& name, const Spot& spot,
               const std::string& sprite, Color color) {
    SceneObject& o = Widget(e, parent, name, spot);
    return o.AddComponentWith<Image>([&](Image& i) {
        i.sprite = sprite;
        i.color = color;
    });
}

Button& MakeButton(Engine& e, SceneObject& parent, const std::string& name, const Spot& spot,
                   const std::string& caption, const std::string& sprite) {
    Image& image = Picture(e, parent, name, spot, sprite, GameLook::kButtonColor);
    SceneObject& o = image.GetObject();
    // With an empty caption no text child is made, so callers may add their own under that name,
    // as the pose buttons do.
    if (!caption.empty())
        Label(e, o, name + "Text", {{0, 0}, spot.size}, caption, GameLook::kButtonFont);
    return o.AddComponent<Button>();
}

}  // namespace UiKit
