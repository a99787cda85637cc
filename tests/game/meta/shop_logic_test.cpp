/*
 * Checks buying poses and the switch between menu and fight. A purchase goes from the shop through
 * the shared Score to the settings store, where the value 2 under a pose's key marks it as owned,
 * and the shop's labels, sprites and buttons are refreshed from that. The last test leaves the
 * shop out and follows the panels and the fighters' pause state through play and pause.
 */
#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "game/meta/game_ui.h"
#include "game/meta/menu.h"
#include "game/meta/score.h"
#include "game/meta/shop_logic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace GameTesting {
namespace {

class ShopTest : public GameTest {
protected:
    // Order matters: the cash is stored before the Score starts, and the Score exists before the
    // shop that points to it. The frame runs the start-up code, and checkBuyes() then refreshes
    // the labels.
    void Build(int cash) {
        store.SetInt("Cash", cash);
        SceneObject& ui = engine.CreateObject("UI");
        score = &ui.AddComponentWith<Score>([&](Score& s) {
            s.cashText = &engine.CreateObject("Cash", &ui).AddComponent<Text>();
            s.pluscoin = &engine.CreateObject("Plus", &ui).AddComponent<Text>();
        });
        shop = &ui.AddComponentWith<ShopLogic>([&](ShopLogic& s) {
            // Four parallel lists, in which index i stands for pose i throughout.
            for (int i = 0; i < 6; ++i) {
                s.buyTexts.push_back(&engine.CreateObject("Label", &ui).AddComponent<Text>());
                s.buyImage.push_back(&engine.CreateObject("Buy", &ui).AddComponent<Image>());
                s.posButtons.push_back(&engine.CreateObject("Pose", &ui));
                s.posIcons.push_back(&engine.CreateObject("Icon", &ui).AddComponent<Image>());
            }
            s.butSprites = {"forSale", "owned"};
            s.sc = score;
        });
        engine.RunFrame();
        shop->checkBuyes();
    }
    Score* score = nullptr;
    ShopLogic* shop = nullptr;
};

TEST_F(ShopTest, AFreshInstallOffersEveryPoseAtItsPrice) {
    Build(0);
    const char* prices[] = {"100$", "200$", "300$", "500$", "700$", "1000$"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(shop->buyTexts[i]->text, prices[i]);
        EXPECT_EQ(shop->buyImage[i]->sprite, "forSale");
        EXPECT_FALSE(shop->posButtons[i]->ActiveSelf());
        EXPECT_EQ(shop->posIcons[i]->color, Color::Black());
        EXPECT_FALSE(ShopLogic::Owns(i));
    }
    EXPECT_EQ(shop->Price(3), 500);
    EXPECT_EQ(ShopLogic::OwnedPoses(), 0);
    // Two lines for six unowned poses, so the message is not written once per pose.
    EXPECT_EQ(log.Count(LogLevel::Info, "Buy"), 2);
}

TEST_F(ShopTest, TooLittleCashBuysNothingAndEnoughBuysAndIsKeptOnDisk) {
    // With 400 in hand, pose 3 at 500 is refused and leaves no trace, while pose 2 at 300 goes
    // through and leaves 100.
    Build(400);
    shop->buy(3);
    EXPECT_EQ(store.GetInt("pos3"), 0);
    EXPECT_EQ(score->cash, 400);
    shop->buy(2);
    EXPECT_EQ(store.GetInt("pos2"), 2);
    EXPECT_EQ(score->cash, 100);
    EXPECT_TRUE(shop->posButtons[2]->ActiveSelf());
    EXPECT_EQ(shop->buyTexts[2]->text, "Purchase");
    EXPECT_EQ(shop->Price(2), -1);
    EXPECT_TRUE(ShopLogic::Owns(2));
    EXPECT_EQ(ShopLogic::OwnedPoses(), 1);
    EXPECT_EQ(shop->posIcons[2]->color, Color::White());
    EXPECT_EQ(log.Count(LogLevel::Info, "Bought"), 1);
    // The purchase survives an app that is killed, not quit.
    EXPECT_EQ(OnDisk("pos2"), 2);
    EXPECT_EQ(OnDisk("Cash"), 100);

    // An owned pose has the price -1, which any cash would cover. Charging it would turn 100 into
    // 101, so the unchanged cash shows that ownership stops the purchase.
    shop->buy(2);
    EXPECT_EQ(score->cash, 100);
    shop->buy(0);
    EXPECT_EQ(score->cash, 0);  // exactly the price is enough
    EXPECT_EQ(store.GetInt("pos0"), 2);
}

TEST_F(ShopTest, PlayOnLevelOneShowsTheHintAndKeepsTheFightersPaused) {
    // Marks this as a later launch. No level is stored, and the game treats that as level one.
    store.SetInt("firststart", 2);
    Arena();
    SceneObject& menuPanel = engine.CreateObject("Menu");
    SceneObject& gameUi = engine.CreateObject("GameUI");
    SceneObject& hint = engine.CreateObject("Hint");
    gameUi.SetActive(false);
    hint.SetActive(false);
    Menu& menu = engine.CreateObject("MenuLogic").AddComponentWith<Menu>([&](Menu& m) {
        m.menuPanel = &menuPanel;
        m.gameUIPanel = &gameUi;
        m.charactersBC = {player.bc, opponent.bc};
        m.onb = {&hint};
    });
    engine.RunFrame();
    menu.GameStart();
    EXPECT_TRUE(gameUi.ActiveSelf());
    EXPECT_FALSE(menuPanel.ActiveSelf());
    EXPECT_TRUE(hint.ActiveSelf());
    EXPECT_TRUE(player->isPause);
    // Pose 0 is owned by now although nothing was bought, so the player has a pose to start with.
    EXPECT_EQ(store.GetInt("pos0"), 2);

    // GameStart() reads the level anew on every call, so the same menu now hides the hint and
    // releases both fighters.
    store.SetInt("lvl", 2);
    menu.GameStart();
    EXPECT_FALSE(hint.ActiveSelf());
    EXPECT_FALSE(player->isPause);
    EXPECT_FALSE(opponent->isPause);

    GameUI& pause = gameUi.AddComponentWith<GameUI>([&](GameUI& g) {
        g.menuPanel = &menuPanel;
        g.gameUIPanel = &gameUi;
        g.charactersBC = {player.bc, opponent.bc};
    });
    // The fighters are running at this point, so the pause has to freeze them again as well as
    // swap the two panels back.
    pause.GamePause();
    EXPECT_TRUE(menuPanel.ActiveSelf());
    EXPECT_FALSE(gameUi.ActiveSelf());
    EXPECT_TRUE(player->isPause);
}

}  // namespace
}  // namespace GameTesting
