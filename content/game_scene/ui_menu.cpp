// The main menu: play, shop, the sound button pair and the skin-progress display.
#include "content/game_scene/activation_switch.h"
#include "content/game_scene/look.h"
#include "content/game_scene/tuning.h"
#include "content/game_scene/ui.h"
#include "content/game_scene/ui_kit.h"
#include "game/meta/audio.h"
#include "game/meta/menu.h"
#include "game/meta/skin_up.h"
#include "game/meta/sound_group_controller.h"
#include "platform/ui/slider.h"

using namespace Platform;
using namespace GameTuning;
using namespace GameLook;
using namespace UiKit;

namespace {

// Display only: the player cannot drag it. The position is fixed at the group's centre, so every
// bar made in one group lies on the same spot.
Slider& Bar(Engine& e, SceneObject& parent, const char* name) {
    SceneObject& o = Widget(e, parent, name, {{0, 0}, {700, 50}});
    o.AddComponentWith<Image>([](Image& i) { i.color = {0.1f, 0.1f, 0.1f, 0.8f}; });
    return o.AddComponentWith<Slider>([](Slider& s) {
        s.interactable = false;
        s.SetMaxValue(100);
    });
}

// Two buttons share one place and only one should show. Each is named for what its click does but
// drawn with the present state: SoundOffButton carries the SoundOn sprite, is visible while sound
// is on, and its click asks for sound off.
void BuildSoundButtons(Engine& e, SceneObject& menu) {
    SceneObject& group = Widget(e, menu, "SoundButtons", {{110, -110}, {150, 150}, {0, 1}});
    // Icons, not words: the sound pair shows a speaker, the flag a note.
    Button& off = MakeButton(e, group, "SoundOffButton", {{0, 0}, {150, 150}}, "", "SoundOn");
    Button& on = MakeButton(e, group, "SoundOnButton", {{0, 0}, {150, 150}}, "", "SoundOff");
    auto& controller = group.AddComponentWith<SoundGroupController>([&](SoundGroupController& c) {
        c.soundOffOnClickButton = &off.GetObject();
        c.soundOnClickButton = &on.GetObject();
    });
    // The controller only picks the visible button at start; the clicks swap them.
    auto& offSwap = off.GetObject().AddComponentWith<ActivationSwitch>([&](ActivationSwitch& s) {
        // Each switch hides its own button and shows the other, so a click always leaves its
        // opposite in reach.
        s.hide = {&off.GetObject()};
        s.show = {&on.GetObject()};
    });
    auto& onSwap = on.GetObject().AddComponentWith<ActivationSwitch>([&](ActivationSwitch& s) {
        s.hide = {&on.GetObject()};
        s.show = {&off.GetObject()};
    });
    // The request is added before the swap, since the swap deactivates the very button being
    // clicked.
    off.onClick.Add(controller, &SoundGroupController::SendSoundOffRequest);
    off.onClick.Add(offSwap, &ActivationSwitch::Apply);
    on.onClick.Add(controller, &SoundGroupController::SendSoundOnRequest);
    on.onClick.Add(onSwap, &ActivationSwitch::Apply);
    // The buttons overlap exactly, so one must start hidden; the controller then makes its own
    // choice at start.
    on.GetObject().SetActive(false);

    // The stored sound flag's own toggle, beside the pair.
    Button& flag = MakeButton(e, menu, "SoundFlagButton", {{280, -110}, {150, 150}, {0, 1}}, "",
                              "SoundFlagOff");
    // At x = 280 the button leaves a 20-pixel gap to the pair, whose right edge is at 185.
    auto& audio = flag.GetObject().AddComponentWith<Audio>([](Audio& a) {
        a.soundOn = "SoundFlagOn";
        a.soundOff = "SoundFlagOff";
    });
    flag.onClick.Add(audio, &Audio::SetAudio);
}

void BuildSkinProgress(Engine& e, SceneObject& menu, SceneParts& parts) {
    SceneObject& group = Widget(e, menu, "SkinProgress", {{0, 280}, {800, 300}});
    Text& caption =
        Label(e, group, "LevelCaption", {{0, 100}, {800, 140}}, "Level 1\ncomplete", kLabelFont);
    Slider& first = Bar(e, group, "SkinSlider");
    Slider& second = Bar(e, group, "SkinSlider2");
    // Lies exactly over the first bar, so it starts hidden.
    second.GetObject().SetActive(false);
    Text& percent = Label(e, group, "SkinPercent", {{0, -70}, {300, 70}}, "0%", kLabelFont);
    parts.skin = &group.AddComponentWith<SkinUp>([&](SkinUp& s) {
        s.skinup = &first;
        s.skinup2 = &second;
        s.text = &percent;
        s.completeT = &caption;
        s.mat = parts.materials.player[0];
        // WinShow is given this same confetti object and takes its being active as the sign of a
        // new look, so the two must keep sharing it.
        s.conf = parts.confetti;
        for (SceneObject* o : parts.boxer)
            s.boxer.push_back(o);
        for (SceneObject* o : parts.ninja)
            s.ninja.push_back(o);
    });
}

}  // namespace

// The confetti, materials and skin objects in parts must be ready before this runs. It fills in
// menuPanel, skin and menu; the Menu gets its panels and fighters only in WireUi, which therefore
// has to follow.
void BuildMenuPanel(Engine& e, SceneObject& canvas, SceneParts& parts) {
    SceneObject& menu = Panel(e, canvas, "MenuPanel", kPanelShade);
    parts.menuPanel = &menu;
    Label(e, menu, "Title", {{0, 620}, {1000, 180}}, "TRAMPOLINE\nFIGHTERS", kTitleFont + 10)
        .color = kTitleColor;
    // The way on in green, the rest in yellow.
    Button& play =
        MakeButton(e, menu, "PlayButton", {{0, -200}, {kBigButtonWidth, kBigButtonHeight}}, "PLAY");
    play.GetComponent<Image>()->color = kGoButtonColor;
    Button& shop =
        MakeButton(e, menu, "ShopButton", {{0, -420}, {kBigButtonWidth, kBigButtonHeight}}, "SHOP");
    BuildSoundButtons(e, menu);
    BuildSkinProgress(e, menu, parts);
    // Stored before the two listeners below, which reach the Menu through parts.
    parts.menu = &menu.AddComponent<Menu>();
    play.onClick.Add(*parts.menu, &Menu::GameStart);
    shop.onClick.Add(*parts.menu, &Menu::ToShop);
}
