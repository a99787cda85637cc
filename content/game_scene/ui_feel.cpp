// The scene's feel: how blows land, the sounds of the interface and the music, the shop's and
// the win panel's shows, the hint's moment. Drawing and sound only: none of it reaches the fight.
#include <string>

#include "content/game_scene/hint_gate.h"
#include "content/game_scene/hit_feel.h"
#include "content/game_scene/indexed_click.h"
#include "content/game_scene/look.h"
#include "content/game_scene/play_on_show.h"
#include "content/game_scene/shop_feel.h"
#include "content/game_scene/sound_director.h"
#include "content/game_scene/tuning.h"
#include "content/game_scene/ui.h"
#include "content/game_scene/ui_kit.h"
#include "content/game_scene/ui_sounds.h"
#include "content/game_scene/win_show.h"
#include "game/meta/score.h"
#include "game/meta/shop_logic.h"
#include "platform/scene/screen.h"

using namespace Platform;
using namespace GameTuning;
using namespace GameLook;
using namespace UiKit;

namespace {

// Find's result is dereferenced at once, so the name must already exist under root. This ties
// BuildFeel to the names the panel builders give their widgets: rename one there and the lookup
// here has to follow.
SceneObject& Child(SceneObject& root, const std::string& name) {
    return root.GetTransform().Find(name)->GetObject();
}

// An image that never takes the pointer, hidden until its show.
Image& Effect(Engine& e, SceneObject& parent, const std::string& name, const std::string& sprite,
              Color color, Vec2 size = {100, 100}) {
    // Placed at the parent's centre with the centre anchor that Spot has by default, so a show
    // that moves the image later counts its positions from that centre.
    Image& i = Picture(e, parent, name, {{0, 0}, size}, sprite, color);
    i.raycastTarget = false;
    i.GetObject().SetActive(false);
    return i;
}

}  // namespace

// Runs after the panels are built: score, the fight, shop, win and lose panels and the new-pose
// hint are all dereferenced here, and buttons are looked up inside them by name.
void BuildFeel(Engine& e, SceneParts& parts) {
    const SceneParts::Sfx& x = parts.sfx;
    SceneObject& hud = parts.score->GetObject();
    SceneObject& fight = *parts.gameUIPanel;

    hud.AddComponentWith<HitFeel>([&](HitFeel& h) {
        h.fighters = {parts.player.character, parts.opponent.character};
        h.shaker = parts.shaker;
        h.camera = parts.camera;
        h.ring = &Effect(e, hud, "HitRing", "Burst", Color::White());
        h.blows = {x.blowLight, x.blowMedium, x.blowHeavy};
        h.knockOut = x.knockOut;
    });

    // Handles are collected in pose order, 0 to 5. The buy buttons lie one level deeper, inside
    // their ShopItem, and are used twice: to keep them out of the click sounds and to attach
    // ShopFeel's taps below.
    std::vector<Handle<Button>> poseButtons, buyButtons;
    SceneObject& row = Child(fight, "PoseButtons");
    for (int i = 0; i < 6; ++i)
        poseButtons.push_back(Child(row, "PoseButton" + std::to_string(i)).GetComponent<Button>());
    SceneObject& shopPanel = *parts.shopPanel;
    for (int i = 0; i < 6; ++i)
        buyButtons.push_back(
            Child(Child(shopPanel, "ShopItem" + std::to_string(i)), "BuyButton" + std::to_string(i))
                .GetComponent<Button>());
    // The buy buttons stay silent here because ShopFeel holds the purchase and refused sounds; a
    // click on top would double them.
    hud.AddComponentWith<UiSounds>([&](UiSounds& u) {
        u.click = x.click;
        u.pose = x.pose;
        u.poseButtons = poseButtons;
        u.silent = buyButtons;
    });

    // The director gets an object of its own with no parent, so hiding a panel cannot deactivate
    // it along with the panel.
    e.CreateObject("SoundDirector").AddComponentWith<SoundDirector>([&](SoundDirector& d) {
        d.menuMusic = x.menuMusic;
        d.fightMusic = x.fightMusic;
        d.adOpen = x.adOpen;
        d.adClose = x.adClose;
        d.menuScreens = {parts.menuPanel, parts.shopPanel};
        d.fightScreen = parts.gameUIPanel;
        d.quietScreens = {parts.winText, parts.winPanel, parts.losePanel};
    });

    // The shop: a refused pose shakes, a bought one bursts.
    auto& shopFeel = shopPanel.AddComponentWith<ShopFeel>([&](ShopFeel& f) {
        f.shop = parts.shop;
        for (int i = 0; i < 6; ++i) {
            const std::string n = std::to_string(i);
            SceneObject& item = Child(shopPanel, "ShopItem" + n);
            f.buttons.push_back(Child(item, "BuyButton" + n).GetComponent<RectTransform>());
            // The item's place on the panel plus the icon's place in the item gives the icon's
            // centre measured from the panel's centre, the same origin the burst uses. For item 3
            // that is (250, 20) + (0, 60) = (250, 80).
            f.iconCentres.push_back(
                item.GetComponent<RectTransform>()->AnchoredPosition() +
                Child(item, "PoseIcon" + n).GetComponent<RectTransform>()->AnchoredPosition());
        }
        f.burst = &Effect(e, shopPanel, "ShopBurst", "Burst", kTitleColor);
        f.purchase = x.purchase;
        f.refused = x.refused;
        f.reveal = x.reveal;
    });
    for (int i = 0; i < 6; ++i) {
        // The button already has a listener from BuildShopPanel that calls ShopLogic::buy with the
        // same index. This adds a second one, so a tap reaches both the shop and its feel.
        Button& buy = *buyButtons[static_cast<size_t>(i)].Get();
        auto& tapped = buy.GetObject().AddComponentWith<IndexedClick>([&](IndexedClick& c) {
            c.target = &shopFeel;
            c.index = i;
            // The cast is unchecked, so the target set above must be a ShopFeel; change the two
            // together.
            c.operation = [](Object& t, int id) { static_cast<ShopFeel&>(t).Tapped(id); };
        });
        buy.onClick.Add(tapped, &IndexedClick::Click);
    }

    // The win panel's show, after the end screen's own first run (added after it).
    SceneObject& win = *parts.winPanel;
    Text& unlockedText =
        Label(e, win, "UnlockedText", {{0, -40}, {900, 110}}, "NEW LOOK UNLOCKED!", kLabelFont + 6);
    unlockedText.color = kTitleColor;
    unlockedText.GetObject().SetActive(false);
    Image& unlockBurst = Effect(e, win, "UnlockBurst", "Burst", kTitleColor);
    // Moves the burst from the panel's centre to the label's own position, so the two stay
    // together only while both use -40.
    unlockBurst.GetRectTransform()->SetAnchoredPosition({0, -40});
    // WinShow's Start reads the stars' colours and the score text as the end screen left them,
    // which is why it has to come after that component.
    win.AddComponentWith<WinShow>([&](WinShow& w) {
        for (int i = 0; i < 3; ++i)
            w.stars.push_back(Child(win, "Star" + std::to_string(i)).GetComponent<Image>());
        w.score = Child(win, "EndScoreText").GetComponent<Text>();
        // The coins hang from the hud, beside the cash pill they fly to, and not from the win
        // panel. WinShow places them by offsets from the screen's centre, which fits their centre
        // anchor.
        for (int i = 0; i < 6; ++i)
            w.coins.push_back(
                &Effect(e, hud, "FlyingCoin" + std::to_string(i), "Coin", kCashColor));
        w.cashCounter = Child(hud, "CashPill").GetComponent<RectTransform>();
        w.confetti = parts.confetti;
        w.unlocked = &unlockedText.GetObject();
        w.unlockBurst = &unlockBurst;
        w.starSound = x.star;
        w.coinSound = x.coin;
        w.revealSound = x.reveal;
        w.litColor = kTitleColor;
        w.unlitColor = kUnlitStar;
    });

    // The lose sting as its panel comes up.
    parts.losePanel->AddComponentWith<PlayOnShow>([&](PlayOnShow& p) { p.sound = x.lose; });

    // The level-2 hint: gone once the player has flown, never under the end screens.
    SceneObject& hint = *parts.newPoseHint;
    hint.AddComponentWith<HintGate>([&](HintGate& g) {
        g.player = parts.player.character;
        g.text = &Child(hint, "NewPoseHintText");
        // The same three end screens that quiet the SoundDirector; a new end screen belongs in
        // both lists.
        g.covers = {parts.winText, parts.winPanel, parts.losePanel};
    });
}
