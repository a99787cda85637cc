// The pose shop: six poses with their icons, prices and buy buttons, the detail panel and back.
#include <string>

#include "content/game_scene/indexed_click.h"
#include "content/game_scene/lock_marks.h"
#include "content/game_scene/look.h"
#include "content/game_scene/pose_mark.h"
#include "content/game_scene/tuning.h"
#include "content/game_scene/ui.h"
#include "content/game_scene/ui_kit.h"
#include "game/meta/shop.h"
#include "game/meta/shop_logic.h"

using namespace Platform;
using namespace GameTuning;
using namespace GameLook;
using namespace UiKit;

namespace {
// Entry i is the starting caption of pose i's buy button. The loop below reads six entries, so the
// list may not be shorter.
constexpr const char* kPrices[] = {"100$", "200$", "300$", "500$", "700$", "1000$"};
}

// Needs the player's character in parts, and fills in shopPanel and shop. BuildFeel and WireUi
// later find items, icons and buttons here by name, so the numbered names are part of the
// contract.
void BuildShopPanel(Engine& e, SceneObject& canvas, SceneParts& parts) {
    SceneObject& panel = Panel(e, canvas, "ShopPanel", {0.05f, 0.05f, 0.15f, 0.9f});
    parts.shopPanel = &panel;
    Label(e, panel, "ShopTitle", {{0, 780}, {900, 140}}, "POSES", kTitleFont).color = kTitleColor;
    auto& logic = panel.AddComponentWith<ShopLogic>([](ShopLogic& s) {
        s.butSprites = {"ButtonForSale", "ButtonOwned"};
    });
    parts.shop = &logic;
    auto& marks = panel.AddComponentWith<LockMarks>([](LockMarks& m) {
        // The same sprite name that ShopLogic has for sale and that each buy button starts with;
        // rename it in all three places.
        m.lockedSprite = "ButtonForSale";
        // Equal to the x of 22 given to each caption below.
        m.priceShift = 22;
    });
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        // Two columns, with i / 2 as a whole-number row: item 3 stands at (250, 20) and item 5 at
        // (250, -380).
        const Vec2 at{i % 2 == 0 ? -250.0f : 250.0f, 420.0f - static_cast<float>(i / 2) * 400.0f};
        SceneObject& item = Widget(e, panel, "ShopItem" + n, {at, {420, 360}});
        // ShopLogic and LockMarks keep parallel lists in which index i means pose i, so each pass
        // must add exactly one entry to every list.
        logic.posIcons.push_back(&Picture(e, item, "PoseIcon" + n, {{0, 60}, {200, 200}},
                                          "Pose" + n, Color{0, 0, 0, 1}));
        Button& buy =
            MakeButton(e, item, "BuyButton" + n, {{0, -120}, {320, 110}}, "", "ButtonForSale");
        logic.buyImage.push_back(buy.GetObject().GetComponent<Image>());
        // A padlock on the icon's corner while the pose is for sale.
        marks.images.push_back(buy.GetObject().GetComponent<Image>());
        // The 60 is the icon's own height in the item. From its centre the lock goes 88 right and
        // 88 up, so with a half-size of 37 it reaches 25 pixels past the icon's edge.
        Image& lock = Picture(e, item, "PoseLock" + n, {{88, 88 + 60}, {74, 74}}, "Lock");
        lock.raycastTarget = false;
        marks.locks.push_back(&lock.GetObject());
        // Right of the coin the button's art draws while for sale.
        Text& caption = Label(e, buy.GetObject(), "BuyText" + n, {{22, 4}, {276, 110}}, kPrices[i],
                              kButtonFont - 8);
        logic.buyTexts.push_back(&caption);
        marks.captions.push_back(caption.GetRectTransform());
        auto& click = buy.GetObject().AddComponentWith<IndexedClick>([&](IndexedClick& c) {
            c.target = &logic;
            c.index = i;
            c.operation = [](Object& t, int id) { static_cast<ShopLogic&>(t).buy(id); };
        });
        buy.onClick.Add(click, &IndexedClick::Click);
    }
    // The pose the player holds, ringed like its button in the fight while it is owned.
    std::vector<Handle<SceneObject>> items;
    for (int i = 0; i < 6; ++i)
        items.push_back(&panel.GetTransform().Find("ShopItem" + std::to_string(i))->GetObject());
    // 22 pixels larger than the 200-pixel icon, so the ring shows 11 on each side.
    Image& ring = Picture(e, panel, "ShopPoseMark", {{0, 0}, {222, 222}}, "PoseMark", kTextColor);
    ring.raycastTarget = false;
    // The items serve as buttons here, and the offset lifts the ring from an item's centre to its
    // icon. WireUi later finds this component on the panel and sets shownWith.
    panel.AddComponentWith<PoseMark>([&](PoseMark& m) {
        m.fighter = parts.player.character;
        m.buttons = items;
        m.mark = &ring.GetObject();
        m.offset = {0, 60};  // the icon's centre in its item
    });

    SceneObject& cart = Panel(e, panel, "ProductCart", {0, 0, 0, 0.8f});
    Label(e, cart, "ProductCartText", {{0, 200}, {900, 200}}, "New poses, new strikes", kLabelFont);
    Button& closeCart = MakeButton(e, cart, "ProductCartClose", {{0, -300}, {400, 140}}, "OK");
    // Starts hidden; its OK button is tied to Shop::CloseProductCart below.
    cart.SetActive(false);

    Button& back = MakeButton(e, panel, "ShopBackButton",
                              {{0, kShopBackY}, {kBigButtonWidth, kBigButtonHeight}}, "BACK");
    // Its menuPanel is still unset here; WireUi supplies it for the way back.
    auto& shop = panel.AddComponentWith<Shop>([&](Shop& s) {
        s.shopPanel = &panel;
        s.productCart = &cart;
    });
    back.onClick.Add(shop, &Shop::ToMenu);
    closeCart.onClick.Add(shop, &Shop::CloseProductCart);
    panel.SetActive(false);
}
