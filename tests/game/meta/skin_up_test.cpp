/*
 * Plays SkinUp through a win with up() and the setup of the next fight with checkSkin(), then
 * reads the results back from the store and the scene. Build comes first in each test: it seeds
 * the two stored counters, creates the component and wires in the objects it works on. The stored
 * progress covers two bars, 0 to 100 on the first and 100 to 200 on the second.
 */
#include <gtest/gtest.h>

#include "framework/messenger/messenger.h"
#include "game/fight/pek_events.h"
#include "game/game_fixture.h"
#include "game/meta/skin_up.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace GameTesting {
namespace {

class SkinUpTest : public GameTest {
protected:
    // The store is written before the component exists, so anything it reads while being created
    // already sees the test's values.
    void Build(int upskin, int lvl) {
        store.SetInt("upskin", upskin);
        store.SetInt("lvl", lvl);
        SceneObject& ui = engine.CreateObject("UI");
        skin = &ui.AddComponentWith<SkinUp>([&](SkinUp& s) {
            s.skinup = &engine.CreateObject("Bar1", &ui).AddComponent<Slider>();
            s.skinup2 = &engine.CreateObject("Bar2", &ui).AddComponent<Slider>();
            s.text = &engine.CreateObject("Percent", &ui).AddComponent<Text>();
            s.completeT = &engine.CreateObject("Caption", &ui).AddComponent<Text>();
            s.boxer = {&engine.CreateObject("Boxer")};
            s.ninja = {&engine.CreateObject("NinjaA"), &engine.CreateObject("NinjaB")};
            s.mat = MakeMaterial("Skin");
            s.conf = &engine.CreateObject("Confetti");
        });
        // The confetti starts switched off, so finding it active later shows that up() switched it
        // on.
        skin->conf->SetActive(false);
        // The listener writes through this pointer, so the fixture has to outlive any broadcast it
        // hears.
        int* counter = &ninjaBroadcasts;
        Vorn::Messenger<>::AddListener(PekEvents::NINJA_SKIN_SET_UP, [counter] { ++*counter; });
    }
    bool Active(const char* name) { return engine.Find(name) != nullptr; }
    SkinUp* skin = nullptr;
    int ninjaBroadcasts = 0;
};

TEST_F(SkinUpTest, AFreshInstallShowsTheFirstBarAtZero) {
    Build(0, 1);
    skin->checkSkin();
    EXPECT_TRUE(skin->skinup->GetObject().ActiveSelf());
    EXPECT_FALSE(skin->skinup2->GetObject().ActiveSelf());
    EXPECT_EQ(skin->text->text, "0%");
    EXPECT_EQ(skin->completeT->text, "Level 1\ncomplete");
    EXPECT_FALSE(skin->boxer[0]->ActiveSelf());
    EXPECT_FALSE(skin->ninja[0]->ActiveSelf());
}

TEST_F(SkinUpTest, NinetyAndAWinFillsTheFirstBarAndTheNextFightShowsTheBoxer) {
    Build(90, 4);
    skin->up();
    EXPECT_EQ(store.GetInt("upskin"), 100);
    EXPECT_EQ(store.GetInt("lvl"), 5);
    EXPECT_TRUE(skin->conf->ActiveSelf());
    EXPECT_EQ(skin->text->text, "100%");
    EXPECT_EQ(skin->completeT->text, "Level5\ncomplete");
    // At exactly 100 the progress belongs to the second bar, so the text goes from 100% back to
    // 0%.
    skin->checkSkin();
    EXPECT_EQ(skin->text->text, "0%");
    EXPECT_EQ(skin->completeT->text, "Level 5\ncomplete");
    EXPECT_TRUE(skin->skinup2->GetObject().ActiveSelf());
    EXPECT_TRUE(skin->boxer[0]->ActiveSelf());
    EXPECT_FALSE(skin->isNinjaSkin);
}

TEST_F(SkinUpTest, OneNinetyAndAWinGivesTheNinjaLookAtTheNextFight) {
    Build(190, 20);
    skin->up();
    EXPECT_EQ(store.GetInt("upskin"), 200);
    EXPECT_TRUE(skin->conf->ActiveSelf());
    EXPECT_EQ(skin->text->text, "100%");
    skin->checkSkin();
    EXPECT_FALSE(skin->boxer[0]->ActiveSelf());
    EXPECT_TRUE(skin->ninja[0]->ActiveSelf());
    EXPECT_TRUE(skin->ninja[1]->ActiveSelf());
    EXPECT_TRUE(skin->isNinjaSkin);
    // The listener was added at the end of Build, so this total covers up() and checkSkin()
    // together.
    EXPECT_EQ(ninjaBroadcasts, 2);
    EXPECT_EQ(skin->mat->color, Color::Black());
}

TEST_F(SkinUpTest, AtTwoHundredAWinOnlyAdvancesTheLevel) {
    Build(200, 30);
    // A marker that would be overwritten if up() still touched the percentage at 200.
    skin->text->text = "x";
    skin->up();
    EXPECT_EQ(store.GetInt("upskin"), 200);
    EXPECT_EQ(store.GetInt("lvl"), 31);
    EXPECT_EQ(skin->text->text, "x");
    EXPECT_FALSE(skin->conf->ActiveSelf());
    EXPECT_EQ(skin->completeT->text, "Level31\ncomplete");
}

TEST_F(SkinUpTest, TheBarsEaseTowardsTheStoredProgressEveryFrame) {
    Build(50, 1);
    skin->checkSkin();
    engine.RunFrame();
    // 50 of the first bar's 100 is a slider value of 0.5, reached within the tolerance after a
    // single frame.
    EXPECT_NEAR(skin->skinup->Value(), 0.5f, 1e-4);
}

}  // namespace
}  // namespace GameTesting
