/*
 * Checks how a fight ends, either by calling gameend on the surviving fighter or by letting a last
 * exchange knock someone out. Both fighters share one score, skin and set of panels, so the
 * outcome is read from the same places whichever side survives. The end plays out in delayed
 * stages, and the tests step the engine to just before and just after a stage to pin its time.
 * Stored values such as lvl, Cash and adcount outlive a single fight, so tests that loop over
 * several fights put them back themselves.
 */
#include <gtest/gtest.h>

#include "framework/messenger/messenger.h"
#include "game/fight/pek_events.h"
#include "game/game_fixture.h"
#include "game/meta/score.h"
#include "game/meta/skin_up.h"
#include "platform/animation/camera_shaker.h"
#include "platform/ui/text.h"

namespace GameTesting {
namespace {

// Builds an arena at level 3 with the end-of-fight objects both fighters refer to, and records the
// win and loss broadcasts.
class FightEndTest : public GameTest {
protected:
    void SetUp() override {
        store.SetInt("firststart", 2);
        store.SetInt("lvl", 3);
        Arena();
        Sounds();
        SceneObject& ui = engine.CreateObject("UI");
        score = &ui.AddComponentWith<Score>([&](Score& s) {
            s.cashText = &engine.CreateObject("Cash", &ui).AddComponent<Text>();
            s.pluscoin = &engine.CreateObject("Plus", &ui).AddComponent<Text>();
        });
        skin = &ui.AddComponentWith<SkinUp>([&](SkinUp& s) {
            s.completeT = &engine.CreateObject("Caption", &ui).AddComponent<Text>();
        });
        // The panels start inactive, so finding one active later proves that the fight's end
        // switched it on.
        for (SceneObject** o : {&winPanel, &winText, &gameOverScreen, &dance, &fire, &x2})
            (*o = &engine.CreateObject("Panel"))->SetActive(false);
        SceneObject& camera = engine.CreateObject("Camera");
        // Each fighter gets the same objects but its own shaker on the shared camera, so gameend
        // can run on either side.
        for (Fighter* f : {&player, &opponent}) {
            (*f)->sc = score;
            (*f)->SU = skin;
            (*f)->endGamePanel = winPanel;
            (*f)->WinText = winText;
            (*f)->gameOverScreen = gameOverScreen;
            (*f)->danceMan = dance;
            (*f)->Fire = fire;
            (*f)->scoreX2B = x2;
            (*f)->SR = &camera.AddComponent<CameraShaker>();
        }
        engine.RunFrame();
        // The broadcasts go into the same list as the logged events, which lets a test check their
        // relative order, such as level_failed before LEVEL_FAILED. The lambdas copy this pointer,
        // so they do not refer to a local of SetUp.
        std::vector<std::string>* seen = &events;
        Vorn::Messenger<>::AddListener(PekEvents::LEVEL_WIN,
                                       [seen] { seen->push_back("LEVEL_WIN"); });
        Vorn::Messenger<>::AddListener(PekEvents::LEVEL_FAILED,
                                       [seen] { seen->push_back("LEVEL_FAILED"); });
        // Removes what the first frame recorded, so each test starts from an empty list.
        events.clear();
    }
    Score* score = nullptr;
    SkinUp* skin = nullptr;
    // These have no initialiser; the loop in SetUp assigns all six before a test body runs.
    SceneObject *winPanel, *winText, *gameOverScreen, *dance, *fire, *x2;
};

TEST_F(FightEndTest, AWinWithSevenHitPointsCreditsSeventyAndAdvancesTheLevelAtTheEnd) {
    player->hp = 7;
    player->hitVelocity = {0, 0, 2};
    player->pivot = -1;
    player->gameend();
    // The ad counter, the completed event and the cash (7 hit points x 10 = 70) are settled inside
    // gameend, while the level advances only with the win panel.
    EXPECT_EQ(store.GetInt("adcount"), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"level_completed level_id=\"3\""}));
    EXPECT_EQ(score->cash, 70);
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.5f);
    EXPECT_TRUE(winText->ActiveSelf());
    EXPECT_EQ(player->rb->mass, 10);
    EXPECT_FLOAT_EQ(player->SR->Trauma(), 1);

    // At half speed 1 s of game time takes 2 s here, so 1.98 s is still slow motion and 2.02 s is
    // past it.
    engine.RunFor(1.98);  // 0.99 s of game time
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.5f);
    engine.RunFor(0.04);
    EXPECT_EQ(engine.GetTime().TimeScale(), 1);
    EXPECT_TRUE(Slot(1).IsPlaying());
    EXPECT_TRUE(dance->ActiveSelf());
    EXPECT_TRUE(fire->ActiveSelf());
    EXPECT_TRUE(player.object->IsStatic());

    // The panel comes about 6 s after normal speed returns: at 7.92 s in all it is still hidden
    // and lvl is 3, and at 8.04 s both have changed.
    engine.RunFor(5.9);
    EXPECT_EQ(store.GetInt("lvl"), 3);
    EXPECT_FALSE(winPanel->ActiveSelf());
    engine.RunFor(0.12);
    EXPECT_TRUE(manager->win);
    EXPECT_TRUE(winPanel->ActiveSelf());
    EXPECT_TRUE(x2->ActiveSelf());
    EXPECT_EQ(store.GetInt("lvl"), 4);
    EXPECT_EQ(store.GetInt("upskin"), 10);
    EXPECT_EQ(events.back(), "LEVEL_WIN");
    // The whole win is on disk: a killed app keeps the level, the skin and the cash.
    EXPECT_EQ(OnDisk("lvl"), 4);
    EXPECT_EQ(OnDisk("Cash"), 70);
    EXPECT_EQ(OnDisk("adcount"), 1);
}

TEST_F(FightEndTest, ALossLogsFirstCountsThenShowsTheLoseScreenTwoSecondsLater) {
    // gameend runs on the survivor, so calling it on the opponent is the player's loss.
    opponent->gameend();
    EXPECT_EQ(events, (std::vector<std::string>{"level_failed level_id=\"3\"", "LEVEL_FAILED"}));
    EXPECT_EQ(store.GetInt("adcount"), 1);
    // 1.9 s is short of the two-second delay and the further 0.12 s passes it. A loss leaves lvl
    // at 3.
    engine.RunFor(1.9);
    EXPECT_FALSE(gameOverScreen->ActiveSelf());
    engine.RunFor(0.12);
    EXPECT_TRUE(gameOverScreen->ActiveSelf());
    EXPECT_EQ(store.GetInt("lvl"), 3);
    EXPECT_EQ(OnDisk("adcount"), 1);
}

// The player's torso (strength 0) meets the opponent's unnumbered arm, which strikes with 1 but
// counts 0: a tie costs the opponent 1, the arm costs the player 1, so both fall at 1 hit point.
// The side resolved first decides; the other side's resolution waits for it and then finds its
// striker down. The side that registers the contact second is resolved at once.
TEST_F(FightEndTest, ADoubleKnockOutEndsTheFightOnceByTheFirstResolution) {
    struct Case {
        const char* name;
        bool playerReportsFirst;
        bool won;
    };
    for (const Case c :
         {Case{"player reports first", true, false}, Case{"opponent reports first", false, true}}) {
        SCOPED_TRACE(c.name);
        // Brings both fighters back for the next case. The panels, the ad counter and the hit
        // points are then set by hand, so an adcount of 1 afterwards means the fight ended once.
        manager->RestartGame();
        for (SceneObject* o : {winPanel, gameOverScreen})
            o->SetActive(false);
        store.SetInt("adcount", 0);
        player->hp = opponent->hp = 1;
        events.clear();
        if (c.playerReportsFirst)
            Exchange(player, "Player", opponent, "LA");
        else
            Exchange(opponent, "LA", player, "Player");
        // Long enough for the whole win sequence, whose panel and level advance come last.
        engine.RunFor(8);

        EXPECT_EQ(player->hp, 0);
        EXPECT_EQ(opponent->hp, 0);
        EXPECT_EQ(score->cash, 0) << "the survivor ends with no hit points, so no cash";
        // Both fighters are at 0 hit points, yet exactly one may become a ragdoll; the other
        // counts as the survivor.
        EXPECT_NE(player->isRagdoll, opponent->isRagdoll);
        EXPECT_EQ(player->isRagdoll, !c.won);
        EXPECT_EQ(store.GetInt("adcount"), 1);
        EXPECT_EQ(store.GetInt("lvl"), c.won ? 4 : 3);
        EXPECT_EQ(winPanel->ActiveSelf(), c.won);
        EXPECT_EQ(gameOverScreen->ActiveSelf(), !c.won);
        const std::vector<std::string> ends =
            c.won ? std::vector<std::string>{"level_completed level_id=\"3\"", "LEVEL_WIN"}
                  : std::vector<std::string>{"level_failed level_id=\"3\"", "LEVEL_FAILED"};
        std::vector<std::string> seen;
        // Keeps just the end-of-fight entries, since the list may hold other events. A second
        // ending would appear here as extra entries and fail the comparison.
        for (const std::string& e : events)
            if (e.rfind("level_completed", 0) == 0 || e.rfind("level_failed", 0) == 0 ||
                e.rfind("LEVEL_", 0) == 0)
                seen.push_back(e);
        EXPECT_EQ(seen, ends);
        // A won case leaves lvl at 4; resetting it keeps the cases independent of their order.
        store.SetInt("lvl", 3);
    }
}

// The same exchange with the player on 7: the tie knocks the opponent out, the arm costs the
// player 1. The credit is the fight's final state, 6 x 10, whichever side resolves first (the
// opponent's first used to credit the player's 7 before its own resolution took one).
TEST_F(FightEndTest, AWinCreditsTheHitPointsLeftAfterBothSidesOfTheLastExchange) {
    for (const bool playerReportsFirst : {true, false}) {
        SCOPED_TRACE(playerReportsFirst ? "player reports first" : "opponent reports first");
        manager->RestartGame();
        // The cash lives both in the store and in the score's field, so both start at 50. With 7 -
        // 1 = 6 hit points the credit is 60 and both must reach 110; crediting before the loss
        // would give 120.
        store.SetInt("Cash", 50);
        score->cash = 50;
        player->hp = 7;
        opponent->hp = 1;
        if (playerReportsFirst)
            Exchange(player, "Player", opponent, "LA");
        else
            Exchange(opponent, "LA", player, "Player");
        engine.RunFor(8);
        ASSERT_TRUE(opponent->isRagdoll);
        EXPECT_EQ(player->hp, 6);
        EXPECT_EQ(score->cash, 110);
        EXPECT_EQ(store.GetInt("Cash"), 110);
        store.SetInt("lvl", 3);
    }
}

TEST_F(FightEndTest, TheSurvivorIsPushedAwayFromTheMiddle) {
    opponent->pivot = 1;
    opponent->hitVelocity = {0, 0, 3};
    opponent->Pause();
    opponent->rb->useGravity = false;
    opponent->gameend();
    // With pivot 1 the push goes to x = -5 and up by 5, and z keeps the 3 of hitVelocity. No frame
    // runs after gameend, so the velocity is read exactly as it was set.
    EXPECT_EQ(opponent->rb->Velocity(), (Vec3{-5, 5, 3}));
}

TEST_F(FightEndTest, ARestartGivesAMarkedNinjaHeadItsOwnMaterialsBack) {
    SceneObject& head = engine.CreateObject("NinjaHead");
    MeshRenderer& renderer = head.AddComponent<MeshRenderer>();
    MaterialRef ninja = MakeMaterial("Ninja");
    renderer.SetMaterials({hit, hit});
    player->ninjaHead = &renderer;
    player->initialNinjaMaterials = {ninja, ninja};
    // The opponent shares the renderer but has a different, shorter list, so a restore from its
    // side after the player's would leave {normal} and fail the check.
    opponent->ninjaHead = &renderer;
    opponent->initialNinjaMaterials = {normal};
    manager->RestartGame();
    // Only the fighter tagged "Player" restores it.
    EXPECT_EQ(renderer.Materials(), (std::vector<MaterialRef>{ninja, ninja}));
}

TEST_F(FightEndTest, TheCashSaturatesInsteadOfWrapping) {
    store.SetInt("Cash", INT_MAX - 5);
    score->cash = INT_MAX - 5;
    // 10 hit points are worth 100, but only 5 fit below INT_MAX. A plain signed addition would
    // overflow, so both the field and the stored value must stop at the limit.
    player->hp = 10;
    player->gameend();
    EXPECT_EQ(score->cash, INT_MAX);
    EXPECT_EQ(store.GetInt("Cash"), INT_MAX);
}

}  // namespace
}  // namespace GameTesting
