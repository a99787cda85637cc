/*
 * Checks the cash display, the end screen and the fireworks. Cash is loaded from the store in the
 * first frame, changed through CheckCash() and written back at once. The end screen turns the
 * player's remaining hit points into stars and a score, and pays that score into the same cash.
 */
#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "game/meta/end_game_script.h"
#include "game/meta/firewerks.h"
#include "game/meta/score.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace GameTesting {
namespace {

class ScoreTest : public GameTest {
protected:
    // Runs no frame, so a test can still seed "Cash" before calling it or after, as long as that
    // is before the first frame.
    Score& MakeScore() {
        SceneObject& ui = engine.CreateObject("UI");
        return ui.AddComponentWith<Score>([&](Score& s) {
            s.cashText = &engine.CreateObject("Cash", &ui).AddComponent<Text>();
            s.pluscoin = &engine.CreateObject("Plus", &ui).AddComponent<Text>();
        });
    }
};

TEST_F(ScoreTest, AFirstLaunchShowsNoCash) {
    Score& score = MakeScore();
    engine.RunFrame();
    EXPECT_EQ(score.cashText->text, "0");
}

TEST_F(ScoreTest, ADebitShowsThePlusSignBeforeTheMinus) {
    store.SetInt("Cash", 1000);
    Score& score = MakeScore();
    engine.RunFrame();
    score.CheckCash(-300);
    EXPECT_EQ(score.cash, 700);
    EXPECT_EQ(score.cashText->text, "700");
    EXPECT_EQ(store.GetInt("Cash"), 700);
    // The plus sign is put in front of whatever the amount is, so a debit of 300 reads "+-300" and
    // zero reads "+0".
    EXPECT_EQ(score.pluscoin->text, "+-300");
    score.CheckCash(0);
    EXPECT_EQ(score.pluscoin->text, "+0");
    EXPECT_EQ(store.GetInt("Cash"), 700);
}

// The score is ten times the hit points. Ten give three stars, 9 and 6 give two, 5 gives one, and
// 12, above the player's usual 10, gives one as well.
struct StarCase {
    int hp;
    int stars;
    const char* score;
};

class EndScreenTest : public ScoreTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(EndScreenTest, StarsAndScoreComeFromThePlayersHitPoints) {
    Arena();
    Score& score = MakeScore();
    std::vector<Handle<Image>> stars;
    for (int i = 0; i < 3; ++i) {
        Image& star = engine.CreateObject("Star").AddComponent<Image>();
        star.color = Color::Clear();
        stars.push_back(&star);
    }
    // The fight's start-up must be over before hp is set, and the end screen is created after
    // that, so its first frame meets the value of the case.
    engine.RunFrame();
    player->hp = GetParam().hp;
    engine.CreateObject("End").AddComponentWith<EndGameScript>([&](EndGameScript& e) {
        e.stars = stars;
        e.endScoreText = &engine.CreateObject("EndScore").AddComponent<Text>();
        e.BCPlayer = player.bc;
        e.scoreScript = &score;
    });
    engine.RunFrame();
    int lit = 0;
    for (const Handle<Image>& s : stars)
        lit += s->color == Color::White();
    EXPECT_EQ(lit, GetParam().stars);
    EXPECT_EQ(engine.Find("EndScore")->GetComponent<Text>()->text, GetParam().score);
    // The store began without cash, so after the payment the cash shown equals the score.
    EXPECT_EQ(score.cashText->text, GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(HitPoints, EndScreenTest,
                         ::testing::Values(StarCase{10, 3, "100"}, StarCase{9, 2, "90"},
                                           StarCase{6, 2, "60"}, StarCase{5, 1, "50"},
                                           StarCase{12, 1, "120"}),
                         [](const auto& tested) { return "Hp" + std::to_string(tested.param.hp); });

TEST_F(ScoreTest, FireworksComeEveryTwentiethOfASecond) {
    SceneObject& camera = engine.CreateObject("Camera");
    Camera& cam = camera.AddComponent<Camera>();
    camera.GetTransform().SetPosition({0, 0, -10});
    SceneObject& templ = engine.CreateTemplate("Firework");
    engine.CreateObject("Fireworks").AddComponentWith<Firewerks>([&](Firewerks& f) {
        f.cam = &cam;
        f.fireTemplate = &templ;
    });
    engine.RunFor(1.0);
    // Counts the copies at the scene root by their "(Clone)" suffix, which leaves the template
    // out. One second is 50 frames: a copy every third frame gives about 16, and an exact 0.05 s
    // rhythm with one at the start gives 21.
    int spawned = 0;
    for (SceneObject* o : engine.RootObjects())
        spawned += o->Name() == "Firework(Clone)";
    // About 20: with 0.02 s frames each 0.05 s wait ends in the third frame after it began.
    EXPECT_GE(spawned, 16);
    EXPECT_LE(spawned, 21);
}

}  // namespace
}  // namespace GameTesting
