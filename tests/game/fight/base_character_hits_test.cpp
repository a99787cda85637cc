#include <gtest/gtest.h>

#include <string>

#include "game/game_fixture.h"
#include "platform/tween/tweens.h"

namespace GameTesting {
namespace {

// One row of the exchange table: the two parts that meet and what each side must show afterwards.
// A leading digit in a part name is its strength, so 3RA strikes with 3. A part without a digit,
// such as LA, strikes with 1. In each row one fighter loses hit points and the other loses none,
// which lets the test derive the hurt fighter from playerLoss alone.
struct HitCase {
    const char* name;
    const char* playerPart;
    const char* opponentPart;
    int playerLoss;
    int opponentLoss;
    // A tie leaves this empty: hit points are lost, but no slot takes the hit material.
    const char* markedFighter;  // "" when nothing is marked
    int markedSlot;
    const char* text;  // the damage text's content, "" when no text is shown
};

class HitTest : public GameTest, public ::testing::WithParamInterface<HitCase> {
protected:
    // Names the parts explicitly because the table needs some, such as the player's 1RS and the
    // opponent's 1RA, to exist under exactly these names.
    void SetUp() override {
        Arena({"3RA", "1HEAD", "2LL", "1LS", "2LA", "1RS"},
              {"3RA", "1HEAD", "2LL", "1LS", "2RA", "1RA", "LA"});
        Sounds();
        engine.RunFrame();
        // Hit points are set after the first frame, so the startup cannot overwrite them and the
        // losses count from 10 and 11.
        player->hp = 10;
        opponent->hp = 11;
    }
    Fighter& ByName(const std::string& name) { return name == "Player" ? player : opponent; }
};

TEST_P(HitTest, TheWeakerPartIsMarkedAndItsOwnerLosesTheStrongerStrength) {
    const HitCase& c = GetParam();
    Exchange(player, c.playerPart, opponent, c.opponentPart);
    engine.RunFrame();

    EXPECT_EQ(player->hp, 10 - c.playerLoss);
    EXPECT_EQ(opponent->hp, 11 - c.opponentLoss);
    // Both fighters are checked, so a mark on the wrong one fails too. An empty markedFighter
    // matches neither name, and then both must have zero marked slots.
    for (Fighter* f : {&player, &opponent}) {
        const bool marked = f->object->Name() == c.markedFighter;
        EXPECT_EQ(SlotsWith(*f, hit), marked ? 1 : 0) << f->object->Name();
        if (marked) {
            EXPECT_EQ((*f)->SMeshRenderer->GetMaterial(c.markedSlot), hit);
        }
    }
    // With playerLoss 6 the player is hurt; with playerLoss 0 the loss is the opponent's, ties
    // included.
    Fighter& hurt = c.playerLoss > 0 ? player : opponent;
    SceneObject& text = *hurt->shotText;
    if (*c.text) {
        EXPECT_TRUE(text.ActiveSelf());
        EXPECT_EQ(text.GetComponent<WorldText>()->text, c.text);
        // The colour tells whose loss it is: green when the opponent is hurt, red when the player
        // is.
        EXPECT_EQ(text.GetComponent<WorldText>()->color,
                  &hurt == &opponent ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1));
        EXPECT_NE(engine.Find("Blood(Clone)"), nullptr);
        EXPECT_NE(engine.Find("Blood2(Clone)"), nullptr);
    } else {
        EXPECT_FALSE(player->shotText->ActiveSelf());
        EXPECT_FALSE(opponent->shotText->ActiveSelf());
    }
    // Both fly back and the hit sound played.
    EXPECT_FALSE(player->flying);
    EXPECT_FALSE(opponent->flying);
    // One running tween for each fighter, so neither is left without its way back.
    EXPECT_EQ(engine.System<Tweens>().RunningCount(), 2);
    EXPECT_TRUE(Slot(0).IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Exchanges, HitTest,
    ::testing::Values(HitCase{"ThreeRaOnOneHead", "3RA", "1HEAD", 0, 6, "IICharacter", 0, "-6"},
                      HitCase{"TwoLlOnOneLs", "2LL", "1LS", 0, 4, "IICharacter", 7, "-4"},
                      HitCase{"OneHeadTakesThreeRa", "1HEAD", "3RA", 6, 0, "Player", 0, "-6"},
                      HitCase{"TieCostsTheOpponentOne", "2LA", "2RA", 0, 1, "", 0, "-1"},
                      HitCase{"RootStruckByOneRa", "Player", "1RA", 1, 0, "Player", 3, "-1"},
                      HitCase{"UnnumberedPartStrikesWithOne", "1HEAD", "LA", 0, 1, "", 0, "-1"},
                      HitCase{"PlayerTieCostsNothing", "1RS", "1RA", 0, 1, "", 0, "-1"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Single rules on the fixture's default arena. The hit points come from the launch, and the tests
// rely on the opponent having 11 after the first frame.
class HitRulesTest : public GameTest {
protected:
    void SetUp() override {
        Arena();
        engine.RunFrame();
    }
};

TEST_F(HitRulesTest, ATieGivesTheOpponentsSecondBurstOneAndAHalfScale) {
    Exchange(player, "2LA", opponent, "2RA");
    engine.RunFrame();
    SceneObject* second = engine.Find("Blood2(Clone)");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetTransform().LocalScale(), (Vec3{1.5f, 1.5f, 1.5f}));
}

// The blood comes from the pool: a burst that went back (scaled up by a tie, moved and turned
// since) must come out of it for the next blow as a new copy would, placed at the new point,
// turned by the new blow, at the template's scale and active.
TEST_F(HitRulesTest, APooledBurstComesBackAsANewCopyWouldBe) {
    Exchange(player, "2LA", opponent, "2RA");
    engine.RunFrame();
    SceneObject* burst = engine.Find("Blood2(Clone)");
    ASSERT_NE(burst, nullptr);
    ASSERT_EQ(burst->GetTransform().LocalScale(), (Vec3{1.5f, 1.5f, 1.5f}));
    burst->GetTransform().SetRotation(Quat::Euler(30, 60, 90));
    // Its effect has ended: back to the pool, as the content's copies go.
    for (const char* name : {"Blood(Clone)", "Blood2(Clone)"})
        PC::Despawn(*engine.Find(name));
    EXPECT_EQ(PC::GetQueueFullness("Blood2"), 1);

    // The next flight's blow, elsewhere, not a tie: the opponent is hurt again.
    for (Fighter* f : {&player, &opponent}) {
        (*f)->isHit = false;
        (*f)->isDetect = false;
    }
    opponent->rb->SetVelocity({0.5f, 0.25f, 0});
    const int hp = opponent->hp;
    const Vec3 point{0.5f, 2, 0};
    Touch(player, "3RA", opponent, "1HEAD", point);
    Touch(opponent, "1HEAD", player, "3RA", point);
    engine.RunFrame();
    ASSERT_EQ(opponent->hp, hp - 6);
    EXPECT_EQ(PC::GetQueueFullness("Blood2"), 0);
    SceneObject* again = engine.Find("Blood2(Clone)");
    ASSERT_EQ(again, burst);  // the same object, not a new copy
    Transform& t = again->GetTransform();
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(t.Parent(), nullptr);
    EXPECT_EQ(t.LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_LT((t.Position() - point).Magnitude(), 1e-5f);
    const Quat expected = Quat::Euler(opponent->hitVelocity * 10);
    EXPECT_LT(Quat::Angle(t.Rotation(), expected), 1e-2f);
}

TEST_F(HitRulesTest, ASecondTouchInTheSameFlightIsIgnored) {
    Exchange(player, "3RA", opponent, "1HEAD");
    Exchange(player, "2LA", opponent, "1HEAD");
    engine.RunFrames(2);
    EXPECT_EQ(opponent->hp, 11 - 6);
    // The contact that counted is the one the fighters keep, as observers read it.
    EXPECT_EQ(player->contactsTaken, 1);
    EXPECT_EQ(player->contactPart, "3RA");
    EXPECT_EQ(opponent->contactPart, "1HEAD");
}

// One reported side is enough to set the flag on both fighters, without waiting for a frame. The 3
// in myDamage is the digit of 3RA.
TEST_F(HitRulesTest, AContactBroadcastsTheCollidedStateToBothFighters) {
    Touch(player, "3RA", opponent, "1HEAD");
    EXPECT_TRUE(player->isCollided);
    EXPECT_TRUE(opponent->isCollided);
    EXPECT_EQ(player->myDamage, 3);
}

// The root has no strength of its own, so a report from it leaves myDamage at 0 and does not tell
// the opponent about the contact.
TEST_F(HitRulesTest, TheRootColliderNeitherCountsNorBroadcasts) {
    Touch(player, "Player", opponent, "1HEAD");
    EXPECT_FALSE(opponent->isCollided);
    EXPECT_EQ(player->myDamage, 0);
}

// With the ninja skin on, a head hit goes to the separate head renderer and leaves the body's
// slots unmarked. The third slot ends up null, so the whole list is compared and not just the two
// marks.
TEST_F(HitRulesTest, TheNinjaHeadTakesAHeadMarkOnItsFirstTwoSlots) {
    SceneObject& head = engine.CreateObject("NinjaHead");
    MeshRenderer& renderer = head.AddComponent<MeshRenderer>();
    renderer.SetMaterials({normal, normal, normal});
    opponent->ninjaHead = &renderer;
    opponent->isNinjaSkin = true;
    opponent->changeColorBody("HEAD");
    EXPECT_EQ(renderer.Materials(), (std::vector<MaterialRef>{hit, hit, nullptr}));
    EXPECT_EQ(SlotsWith(opponent, hit), 0);
    EXPECT_EQ(log.Count(LogLevel::Info, "CHANGED MAT"), 1);
}

// A body list shorter than the hit slots is marked where it can be, and the fault reported once.
TEST_F(HitRulesTest, AShortMaterialListIsNotWrittenPastItsEnd) {
    // With three materials the valid slots are 0 to 2. The slot of RS lies beyond them, so nothing
    // is marked, the list does not grow and one error is logged.
    player->SMeshRenderer->SetMaterials({normal, normal, normal});
    player->changeColorBody("RS");
    EXPECT_EQ(player->SMeshRenderer->MaterialCount(), 3);
    EXPECT_EQ(SlotsWith(player, hit), 0);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);

    // LA maps to slot 1, which exists even in this short list, so the earlier error does not stop
    // later marks.
    player->changeColorBody("LA");
    EXPECT_EQ(player->SMeshRenderer->GetMaterial(1), hit);

    // The log is cleared before each part so that every error count stands for that part alone.
    // Here the head mark wants slots 0 and 1 but the list has just slot 0: that one is marked and
    // one error covers the rest.
    log.Clear();
    SceneObject& head = engine.CreateObject("NinjaHead");
    MeshRenderer& renderer = head.AddComponent<MeshRenderer>();
    renderer.SetMaterials({normal});
    player->ninjaHead = &renderer;
    player->isNinjaSkin = true;
    player->changeColorBody("HEAD");
    EXPECT_EQ(renderer.Materials(), (std::vector<MaterialRef>{hit}));
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);

    // Now the fighter's own materials list is short while its renderer is full. Marking and
    // resetting together log a single error, and 14 slots still hold the normal material
    // afterwards.
    log.Clear();
    opponent->materials = {normal};
    opponent->changeColorBody("LA");
    opponent->startFight();
    EXPECT_EQ(SlotsWith(opponent, normal), 14);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

// The mark is asserted straight after the exchange, with no frame in between, to prove there is
// something for startFight to wipe.
TEST_F(HitRulesTest, StartFightWipesEveryHitMark) {
    Exchange(player, "3RA", opponent, "1HEAD");
    ASSERT_EQ(SlotsWith(opponent, hit), 1);
    opponent->startFight();
    EXPECT_EQ(SlotsWith(opponent, normal), 14);
}

// The other fighter took its contact of this flight already, so it never resolves this one:
// the fighter that registered it is sent back at once instead of hanging in the air.
TEST_F(HitRulesTest, AOneSidedContactSendsTheRegisteringFighterBack) {
    player->flying = true;
    player->CC->SetEnabled(false);
    opponent->isHit = true;
    Touch(player, "3RA", opponent, "1HEAD");
    EXPECT_FALSE(player->flying);
    EXPECT_FALSE(opponent->isDetect);
    // The way back has to finish within 3.1 seconds, ending at the player's starting x of -3 with
    // the capsule on again and no hit points lost.
    engine.RunFor(3.1);
    EXPECT_NEAR(player.object->GetTransform().Position().x, -3, 1e-4);
    EXPECT_TRUE(player->CC->Enabled());
    EXPECT_EQ(opponent->hp, 11);
}

// The other side's report never came; the waiting resolution ends with the struck fighter's
// next launch, and the striker still in the air is sent back.
TEST_F(HitRulesTest, AResolutionLeftWaitingEndsWhenItsFighterIsLaunchedAgain) {
    player->flying = true;
    Touch(player, "3RA", opponent, "1HEAD");
    // Passing frames do not end the wait: after five of them the opponent is still waiting and the
    // player is still in the air.
    engine.RunFrames(5);
    EXPECT_TRUE(opponent->isDetect);
    EXPECT_TRUE(player->flying);

    // Ending the wait takes effect at once, since the player's flag is read before another frame
    // runs.
    opponent->CancelPendingResolution(true);
    EXPECT_FALSE(player->flying);
    // A later routine on the player does not pair with the ended one.
    Touch(opponent, "1HEAD", player, "3RA");
    engine.RunFrames(2);
    EXPECT_EQ(opponent->hp, 11);
    EXPECT_EQ(player->hp, 10);
}

// The static flag no longer freezes a body, so the ragdoll takes the velocity the fighter had.
TEST_F(HitRulesTest, TheRagdollFliesOnWithTheFightersVelocity) {
    opponent->Pause();
    opponent->rb->useGravity = false;
    opponent->rb->SetVelocity({2, 1, 0});
    opponent->goRagdoll();
    EXPECT_EQ(opponent->ragdollModel->GetComponent<Rigidbody>()->Velocity(), (Vec3{2, 1, 0}));
    EXPECT_FALSE(opponent->rb->useGravity);
}

// Runs two contacts, the first of which must not be fatal: the tie takes the opponent from 2 to 1.
// The second pits strength 2 against 1 and costs 4, more than is left, and so knocks the opponent
// out.
TEST_F(HitRulesTest, KnockOutTurnsTheLoserIntoItsRagdollAndEndsTheFight) {
    opponent->hp = 2;
    Exchange(player, "2LL", opponent, "2RA");  // a tie: the opponent loses 1
    engine.RunFrame();
    ASSERT_EQ(opponent->hp, 1);
    // These flags block another contact in the same flight. A launch from the trampoline would
    // clear them; here there is none, so without this step the second exchange would be ignored.
    opponent->isHit = player->isHit = false;
    opponent->isDetect = player->isDetect = false;
    Exchange(player, "2LL", opponent, "1LS");
    engine.RunFrame();

    EXPECT_TRUE(opponent->isRagdoll);
    EXPECT_FALSE(player->isRagdoll);
    SceneObject& ragdoll = *opponent->ragdollModel;
    EXPECT_TRUE(ragdoll.ActiveSelf());
    // The pose goes through a quaternion first, because one rotation can be written as different
    // Euler angles and the raw numbers might not match what the transform returns.
    const Vec3 pose = Quat::Euler(opponent->nowPos.LS).EulerAngles();
    const Vec3 copied = ragdoll.GetTransform().GetChild(0)->LocalEulerAngles();
    EXPECT_NEAR(copied.x, pose.x, 1e-3);
    EXPECT_NEAR(copied.y, pose.y, 1e-3);
    EXPECT_TRUE(opponent.object->IsStatic());
    EXPECT_FALSE(opponent.object->GetComponent<BoxCollider>()->Enabled());
    bool bigBurst = false;
    // Every hit leaves an object of this name, so a lookup by name could return the burst of the
    // first exchange. The scan finds the knock-out's burst by its scale of 3.
    for (SceneObject* o : engine.RootObjects())
        if (o->Name() == "Blood(Clone)" && o->GetTransform().LocalScale() == Vec3{3, 3, 3}) {
            bigBurst = true;
            EXPECT_NEAR(o->GetTransform().EulerAngles().x, 90, 1e-3);
        }
    EXPECT_TRUE(bigBurst);
    // The survivor's end of fight: no tween left, heavy, pushed.
    EXPECT_EQ(engine.System<Tweens>().RunningCount(), 0);
    EXPECT_EQ(player->rb->mass, 10);
}

}  // namespace
}  // namespace GameTesting
