// The game scene's UI beyond what the rules show: the health bars, the chosen pose's mark, the
// panels keeping to the screen, and the sprites' art.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "content/game_scene/game_scene.h"
#include "content/game_scene/look.h"
#include "content/game_scene/shop_feel.h"
#include "content/game_scene/tuning.h"
#include "content/game_scene/win_show.h"
#include "framework/singletons/reset_for_tests.h"
#include "game/fight/base_character.h"
#include "game/fight/shottext.h"
#include "game/meta/score.h"
#include "game/meta/shop_logic.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_output.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/services/analytics_client.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_art.h"
#include "platform/ui/text.h"
#include "platform/ui/world_text.h"

using namespace Platform;

namespace {

SceneObject* InTree(Transform& t, std::string_view name) {
    if (t.GetObject().Name() == name) return &t.GetObject();
    for (Transform* child : t.Children())
        if (SceneObject* found = InTree(*child, name)) return found;
    return nullptr;
}

class GameHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vorn::ResetFrameworkForTests();
        Log::SetConsole(false);
        std::filesystem::remove(file);
        {
            Engine::BuildScope build(engine);
            BuildGameScene(engine);
        }
        engine.RunFrames(3);
        player = engine.Find("Player")->GetComponent<BaseCharacter>();
        opponent = engine.Find("IICharacter")->GetComponent<BaseCharacter>();
        ASSERT_TRUE(player && opponent);
    }
    void TearDown() override {
        Log::SetConsole(true);
        std::filesystem::remove(file);
    }

    // A widget of the UI, shown or not.
    SceneObject& Ui(const std::string& name) {
        SceneObject* o = InTree(engine.Find("UI")->GetTransform(), name);
        if (!o) o = InTree(engine.Find("HudCanvas")->GetTransform(), name);
        EXPECT_NE(o, nullptr) << name;
        return o ? *o : *engine.Find("UI");
    }
    RectTransform& Rect(const std::string& name) { return *Ui(name).GetComponent<RectTransform>(); }
    // A tap on a widget's centre, played in the next frame as a player's would be.
    void Tap(const std::string& name) {
        const Platform::Rect r = Rect(name).WorldRect();
        engine.System<InputSystem>().Script().Click({r.x + r.width / 2, r.y + r.height / 2});
        engine.RunFrame();
    }
    std::string Label(const char* name) { return Ui(name).GetComponent<Text>()->text; }

    // A folder of its own: the cases run side by side in separate processes.
    TempFolder folder;
    std::filesystem::path file = folder / "settings.json";
    SettingsStore store{file};
    SettingsStore::CurrentScope storeScope{store};
    AnalyticsClient analytics{AnalyticsClient::Config{}};
    AnalyticsClient::CurrentScope analyticsScope{analytics};
    Engine engine;
    BaseCharacter* player = nullptr;
    BaseCharacter* opponent = nullptr;
};

TEST_F(GameHudTest, HealthBarsFollowTheHitPointsAndRefillForTheNextFight) {
    Ui("GameUIPanel").SetActive(true);
    engine.RunFrames(1);
    const float full = Rect("PlayerHealthFill").Size().x;
    EXPECT_GT(full, 0);
    EXPECT_EQ(Rect("OpponentHealthFill").Size().x, full);
    EXPECT_EQ(Label("PlayerHealthText"), std::to_string(player->hp));
    EXPECT_EQ(Label("OpponentHealthText"), std::to_string(opponent->hp));
    EXPECT_EQ(Label("LevelText"), "LEVEL 1");

    // The opponent starts the first level with 11: three lost leave 8 of 11; past zero the
    // bar stays empty and the number reads 0.
    ASSERT_EQ(opponent->hp, 11);
    opponent->hp = 8;
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(Rect("OpponentHealthFill").Size().x, full * 8 / 11);
    EXPECT_EQ(Label("OpponentHealthText"), "8");
    EXPECT_EQ(Rect("PlayerHealthFill").Size().x, full);
    opponent->hp = -2;
    engine.RunFrames(1);
    EXPECT_EQ(Rect("OpponentHealthFill").Size().x, 0);
    EXPECT_EQ(Label("OpponentHealthText"), "0");

    // The next fight on level 2: 12 hit points make a full bar.
    store.SetInt("lvl", 2);
    opponent->hp = 12;
    engine.RunFrames(1);
    EXPECT_EQ(Rect("OpponentHealthFill").Size().x, full);
    EXPECT_EQ(Label("LevelText"), "LEVEL 2");
}

TEST_F(GameHudTest, TheMarkLiesOnTheChosenPosesButtonWhileItIsShown) {
    Ui("GameUIPanel").SetActive(true);
    SceneObject& mark = Ui("PoseMark");
    for (int i : {1, 0}) {
        SceneObject& button = Ui("PoseButton" + std::to_string(i));
        button.SetActive(true);
        player->changePos(player->posList[static_cast<size_t>(i)]);
        engine.RunFrames(1);
        EXPECT_TRUE(mark.ActiveSelf()) << i;
        EXPECT_EQ(mark.GetComponent<RectTransform>()->AnchoredPosition().x,
                  button.GetComponent<RectTransform>()->AnchoredPosition().x)
            << i;
        // Its pose not owned, the button hidden: no mark.
        button.SetActive(false);
        engine.RunFrames(1);
        EXPECT_FALSE(mark.ActiveSelf()) << i;
    }
}

// The end screens lie over the fight's panel, which stays up beneath them: the bars give way
// to the win caption and to both end panels, the pause and pose buttons to the panels, and all
// are back for the next fight.
TEST_F(GameHudTest, TheFightsHudGivesWayToTheEndScreens) {
    Ui("GameUIPanel").SetActive(true);
    SceneObject& bars = Ui("HealthBars");
    SceneObject& poses = Ui("PoseButtons");
    SceneObject& pause = Ui("PauseButton");
    struct Case {
        const char* cover;
        bool bars, buttons;
    } cases[] = {{"WinText", false, true}, {"WinPanel", false, false}, {"LosePanel", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cover);
        engine.RunFrames(1);
        EXPECT_TRUE(bars.ActiveSelf() && poses.ActiveSelf() && pause.ActiveSelf());
        SceneObject& cover = Ui(c.cover);
        cover.SetActive(true);
        engine.RunFrames(1);
        EXPECT_EQ(bars.ActiveSelf(), c.bars);
        EXPECT_EQ(poses.ActiveSelf(), c.buttons);
        EXPECT_EQ(pause.ActiveSelf(), c.buttons);
        cover.SetActive(false);
    }
    // The restart hides the panel with its screen; the next Play shows the HUD at once.
    Ui("WinPanel").SetActive(true);
    engine.RunFrames(1);
    Ui("WinPanel").SetActive(false);
    Ui("GameUIPanel").SetActive(false);
    engine.RunFrames(1);
    Ui("GameUIPanel").SetActive(true);
    EXPECT_TRUE(bars.ActiveSelf() && poses.ActiveSelf() && pause.ActiveSelf());
}

// A pose for sale carries a padlock in the shop; the pose the player holds is ringed there
// while it is owned, as on its button in the fight.
TEST_F(GameHudTest, TheShopLocksThePosesForSaleAndRingsTheChosenOne) {
    Ui("ShopPanel").SetActive(true);
    engine.RunFrames(1);
    // The first level's set-up owns pose 1 alone; the player holds pose 0, for sale: no ring.
    // A price sits right of its coin, an owned pose's "Purchase" in the middle.
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(Ui("PoseLock" + n).ActiveSelf(), i != 1) << i;
        EXPECT_EQ(Ui("BuyText" + n).GetComponent<RectTransform>()->AnchoredPosition().x,
                  i == 1 ? 0 : 22)
            << i;
    }
    SceneObject& ring = Ui("ShopPoseMark");
    EXPECT_FALSE(ring.ActiveSelf());

    store.SetInt("pos4", 2);
    Ui("ShopPanel").GetComponent<ShopLogic>()->checkBuyes();
    player->changePos(player->posList[4]);
    engine.RunFrames(1);
    EXPECT_FALSE(Ui("PoseLock4").ActiveSelf());
    EXPECT_EQ(Rect("BuyText4").AnchoredPosition().x, 0);
    EXPECT_TRUE(ring.ActiveSelf());
    const Vec2 icon = Rect("ShopItem4").AnchoredPosition() + Rect("PoseIcon4").AnchoredPosition();
    EXPECT_EQ(ring.GetComponent<RectTransform>()->AnchoredPosition(), icon);
}

TEST_F(GameHudTest, PanelsAndTheHudKeepToTheScreenWhenItChangesShape) {
    engine.System<Screen>().SetSize(2560, 1920);
    Ui("ShopPanel").SetActive(true);
    Ui("GameUIPanel").SetActive(true);
    engine.RunFrames(1);
    for (const char* name : {"MenuPanel", "ShopPanel", "GameUIPanel", "DragSurface", "Hud"}) {
        SCOPED_TRACE(name);
        const Vec2 size = Rect(name).Size();
        EXPECT_EQ(size.x, 2560);
        EXPECT_EQ(size.y, 1920);
    }
    // The cash keeps its distance from the screen's right edge.
    const Platform::Rect cash = Rect("CashText").WorldRect();
    EXPECT_NEAR(2560 - (cash.x + cash.width), 165 - 270 / 2, 1);
}

TEST_F(GameHudTest, EverySpriteTheUiNamesHasItsArt) {
    const SpriteSheet& sheet = engine.System<SpriteSheet>();
    int named = 0;
    for (Image* image : engine.FindObjectsOfType<Image>(true)) {
        if (image->sprite.empty()) continue;
        ++named;
        const SpriteArt* art = sheet.Find(image->sprite);
        ASSERT_NE(art, nullptr) << image->GetObject().Name() << ": " << image->sprite;
        // A drawing stays inside its square.
        for (const SpriteStroke& s : art->drawing)
            for (Vec2 p : {s.from, s.to}) {
                EXPECT_GE(p.x - s.width / 2, 0) << image->sprite;
                EXPECT_LE(p.x + s.width / 2, 1) << image->sprite;
                EXPECT_GE(p.y - s.width / 2, 0) << image->sprite;
                EXPECT_LE(p.y + s.width / 2, 1) << image->sprite;
            }
    }
    EXPECT_GT(named, 20);
    // The sprites the game itself switches to.
    for (const char* sprite : {"ButtonOwned", "SoundFlagOn", "SoundFlagOff", "Star"})
        EXPECT_NE(sheet.Find(sprite), nullptr) << sprite;
}

// A panel shown in a frame is drawn complete at the end of that frame: the fight's numbers,
// level and ring, the shop's ring on its pose, the win panel's stars and score.
TEST_F(GameHudTest, ThePanelsFirstDrawnFrameIsComplete) {
    // Pose 0 owned: its button shows and the ring lies on it.
    store.SetInt("pos0", 2);
    Ui("ShopPanel").GetComponent<ShopLogic>()->checkBuyes();
    player->changePos(player->posList[0]);
    Tap("ShopButton");
    ASSERT_TRUE(Ui("ShopPanel").ActiveSelf());
    ASSERT_TRUE(Ui("ShopPoseMark").ActiveSelf());
    EXPECT_EQ(Rect("ShopPoseMark").AnchoredPosition(),
              Rect("ShopItem0").AnchoredPosition() + Rect("PoseIcon0").AnchoredPosition());
    Tap("ShopBackButton");

    player->hp = 7;
    Tap("PlayButton");
    ASSERT_TRUE(Ui("GameUIPanel").ActiveSelf());
    EXPECT_EQ(Label("LevelText"), "LEVEL 1");
    EXPECT_EQ(Label("PlayerHealthText"), "7");
    EXPECT_EQ(Label("OpponentHealthText"), std::to_string(opponent->hp));
    ASSERT_TRUE(Ui("PoseMark").ActiveSelf());
    EXPECT_EQ(Rect("PoseMark").AnchoredPosition().x, Rect("PoseButton0").AnchoredPosition().x);

    // A win with 7 hit points: the panel's first frame is the show's start (no star lit, the
    // count at 0), never the end screen's result before its show; the show then counts up to
    // what the end screen decided and ends on it.
    opponent->goRagdoll();
    player->gameend();
    ASSERT_TRUE(engine.RunUntil([&] { return Ui("WinPanel").ActiveSelf(); }, 60 * 20));
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(Label("EndScoreText"), "0");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Ui("Star" + std::to_string(i)).GetComponent<Image>()->color,
                      GameLook::kUnlitStar)
                << i;
        engine.RunFrame();
    }
    const WinShow& show = *Ui("WinPanel").GetComponent<WinShow>();
    EXPECT_EQ(show.TargetScore(), 70);
    EXPECT_EQ(show.TargetStars(), 2);
    engine.RunFor(2);
    EXPECT_EQ(Label("EndScoreText"), "70");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(
            Ui("Star" + std::to_string(i)).GetComponent<Image>()->color == GameLook::kTitleColor,
            i < 2)
            << i;
}

// The damage number appears at its start size and grows past full size before it settles:
// never a frame at full size first.
TEST_F(GameHudTest, TheDamageNumberPopsInFromItsStartSize) {
    SceneObject& shot = *opponent->shotText.Get();
    shot.SetActive(true);
    shot.GetComponent<Shottext>()->textChange(3);
    std::vector<float> scales{shot.GetTransform().LocalScale().y};
    while (shot.ActiveSelf() && scales.size() < 120) {
        engine.RunFrame();
        scales.push_back(shot.GetTransform().LocalScale().y);
    }
    EXPECT_FLOAT_EQ(scales.front(), GameLook::kShotTextStartScale);
    const auto peak = std::max_element(scales.begin(), scales.end());
    EXPECT_NEAR(*peak, GameLook::kShotTextOvershoot, 0.05f);
    for (auto it = scales.begin(); it + 1 <= peak; ++it)
        EXPECT_LE(*it, *(it + 1)) << "frame " << (it - scales.begin());
    for (auto it = peak; it + 1 != scales.end(); ++it)
        EXPECT_GE(*it, *(it + 1)) << "frame " << (it - scales.begin());
    EXPECT_FLOAT_EQ(scales.back(), 1);
}

// At its peak the number lies inside the play area: below the rows at the screen's top (the
// pause, the cash, the bars and the level, the win caption), above the pose buttons, at every
// window shape, even when the blow lands high.
TEST_F(GameHudTest, TheDamageNumberKeepsClearOfTheHud) {
    struct Shape {
        int width, height;
    } shapes[] = {{1080, 1920}, {2560, 1920}, {1080, 2400}, {3413, 1920}};
    engine.System<Screen>().SetRendererAttached(true);  // the room is kept for a drawn frame
    Ui("GameUIPanel").SetActive(true);
    SceneObject& shot = *opponent->shotText.Get();
    WorldText& text = *shot.GetComponentInChildren<WorldText>(true);
    const Camera& camera = *Camera::Main(engine);
    for (const Shape& shape : shapes)
        for (bool won : {false, true})
            for (float height : {0.0f, 3.0f, 8.0f}) {
                SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height
                                                << (won ? " won" : "") << " at " << height);
                engine.System<Screen>().SetSize(shape.width, shape.height);
                Ui("WinText").SetActive(won);
                shot.SetActive(true);
                shot.GetTransform().SetPosition({0, GameTuning::kStartHeight + height, 0});
                shot.GetComponent<Shottext>()->textChange(6);
                // To the pop's peak.
                engine.RunFor(GameLook::kShotTextSeconds * 0.18f);
                // Projected as the front end draws it.
                const Vec3 s = camera.WorldToScreenPoint(text.GetTransform().Position());
                const float halfTan = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
                const float line = text.size * text.GetTransform().LossyScale().y /
                                   (2 * s.z * halfTan) * static_cast<float>(shape.height);
                const WorldTextSpot spot = PlaceWorldText(
                    text, {s.x, s.y}, line,
                    {static_cast<float>(shape.width), static_cast<float>(shape.height)});
                EXPECT_GT(spot.line, 0);
                for (const char* row : {"HealthBars", "LevelText", "PauseButton", "CashPill",
                                        "PlusCoinText", "WinText"}) {
                    if (!Ui(row).ActiveInHierarchy()) continue;
                    EXPECT_LT(spot.top, Rect(row).WorldRect().y) << row;
                }
                const Platform::Rect poses = Rect("PoseButtons").WorldRect();
                if (Ui("PoseButtons").ActiveInHierarchy()) {
                    EXPECT_GT(spot.bottom, poses.y + poses.height);
                }
                shot.SetActive(false);
            }
}

// The sounds are mixed so that nothing clips: a fight with its music, hits, blows and bounces
// stays below full scale in the mixer's measure, and so do the loudest sounds at once.
TEST_F(GameHudTest, TheMixStaysBelowFullScale) {
    auto& output = static_cast<NullAudioOutput&>(
        engine.System<AudioSystem>().SetOutput(std::make_unique<NullAudioOutput>()));
    store.SetInt("lvl", 2);  // the fight starts with Play
    Tap("PlayButton");
    engine.RunFor(40);
    int blows = 0, music = 0;
    for (const PlayReport& p : output.Plays()) {
        blows += p.clip.rfind("blow_", 0) == 0;
        music += p.clip == "music_fight";
    }
    EXPECT_EQ(music, 1);
    EXPECT_GT(blows, 0);
    EXPECT_GT(output.Peak(), 0.2f);
    EXPECT_LT(output.Peak(), 0.95f);

    // Everything that can sound at once in a blow's frame, started on the same sample.
    output.Clear();
    for (const char* name : {"HitSound", "BlowHeavySound", "BounceSound", "KnockOutSound"})
        InTree(engine.Find("Sounds")->GetTransform(), name)->GetComponent<AudioSource>()->Play();
    engine.RunFor(1);
    EXPECT_LT(output.Peak(), 1.0f);
}

// The speaker button mutes every sound, the music with it; the note button flips its own
// flag and silences nothing.
TEST_F(GameHudTest, TheSpeakerMutesEverySoundAndTheNoteNothing) {
    auto& output = static_cast<NullAudioOutput&>(
        engine.System<AudioSystem>().SetOutput(std::make_unique<NullAudioOutput>()));
    const std::vector<AudioSource*> sources = engine.FindObjectsOfType<AudioSource>(true);
    ASSERT_GT(sources.size(), 15u);
    Tap("SoundFlagButton");
    EXPECT_EQ(store.GetInt("Sound"), 1);
    engine.RunFor(0.5);
    for (const AudioSource* s : sources)
        EXPECT_FALSE(s->mute) << s->GetObject().Name();
    EXPECT_GT(output.AudibleSamples(), 0);  // the menu's music

    Tap("SoundOffButton");
    for (const AudioSource* s : sources)
        EXPECT_TRUE(s->mute) << s->GetObject().Name();
    engine.RunFor(0.1);
    output.Clear();
    Tap("PlayButton");
    engine.RunFor(3);
    EXPECT_GT(output.PlayCount(), 0);
    EXPECT_EQ(output.AudibleSamples(), 0);
    EXPECT_EQ(store.GetInt("Mute"), 1);
}

// A tap on a pose the player cannot afford shakes its button with the refused buzz; one it
// can afford is bought with the chime and a burst over its icon; an owned one says nothing.
TEST_F(GameHudTest, TheShopSaysWhatATapDid) {
    auto& output = static_cast<NullAudioOutput&>(
        engine.System<AudioSystem>().SetOutput(std::make_unique<NullAudioOutput>()));
    store.SetInt("Cash", 350);
    Tap("ShopButton");
    const ShopFeel& feel = *Ui("ShopPanel").GetComponent<ShopFeel>();
    auto played = [&](const char* clip) {
        for (const PlayReport& p : output.Plays())
            if (p.clip == clip) return true;
        return false;
    };
    const Vec2 rest = Rect("BuyButton3").AnchoredPosition();
    Tap("BuyButton3");  // 500
    EXPECT_TRUE(played("refused"));
    EXPECT_EQ(feel.Shaking(), 3);
    engine.RunFor(0.1);
    EXPECT_NE(Rect("BuyButton3").AnchoredPosition().x, rest.x);
    engine.RunFor(0.5);
    EXPECT_EQ(Rect("BuyButton3").AnchoredPosition(), rest);
    EXPECT_FALSE(Ui("ShopBurst").ActiveSelf());

    output.Clear();
    Tap("BuyButton2");  // 300
    EXPECT_TRUE(played("purchase"));
    EXPECT_FALSE(played("refused"));
    engine.RunFrame();
    EXPECT_TRUE(Ui("ShopBurst").ActiveSelf());
    EXPECT_EQ(Rect("ShopBurst").AnchoredPosition(),
              Rect("ShopItem2").AnchoredPosition() + Rect("PoseIcon2").AnchoredPosition());

    output.Clear();
    Tap("BuyButton2");  // owned now
    EXPECT_FALSE(played("purchase"));
    EXPECT_FALSE(played("refused"));
    EXPECT_EQ(feel.Shaking(), -1);
}

// The level-2 hint shows until the player's fighter first flies, and never under the end
// screens; the hint itself stays the game's.
TEST_F(GameHudTest, TheNewPoseHintKeepsToItsMoment) {
    store.SetInt("lvl", 2);
    Ui("GameUIPanel").SetActive(true);
    SceneObject& hint = Ui("NewPoseHint");
    SceneObject& text = Ui("NewPoseHintText");
    hint.SetActive(true);
    engine.RunFrame();
    EXPECT_TRUE(text.ActiveSelf());
    Ui("WinText").SetActive(true);
    engine.RunFrame();
    EXPECT_FALSE(text.ActiveSelf());
    EXPECT_TRUE(hint.ActiveSelf());
    Ui("WinText").SetActive(false);
    engine.RunFrame();
    EXPECT_TRUE(text.ActiveSelf());
    player->flying = true;
    engine.RunFrame();
    player->flying = false;
    engine.RunFrame();
    EXPECT_FALSE(text.ActiveSelf());
    // Shown again for another fight: back until the next flight.
    hint.SetActive(false);
    hint.SetActive(true);
    engine.RunFrame();
    EXPECT_TRUE(text.ActiveSelf());
}

// The winner's dance wears the look the win earns, the one this win unlocks included; the
// win panel then announces a new one.
class DanceLookTest : public GameHudTest,
                      public ::testing::WithParamInterface<std::tuple<int, bool, bool, bool>> {};

TEST_P(DanceLookTest, TheWinnersDanceWearsTheLookTheWinEarns) {
    const auto [upskin, boxer, ninja, announced] = GetParam();
    store.SetInt("upskin", upskin);
    opponent->goRagdoll();
    player->gameend();
    ASSERT_TRUE(engine.RunUntil([&] { return player->danceMan->ActiveSelf(); }, 60 * 5));
    int gloves = 0, hoods = 0;
    std::function<void(const Transform&)> count = [&](const Transform& t) {
        gloves += t.GetObject().Name() == "BoxerGlove" && t.GetObject().ActiveInHierarchy();
        hoods += t.GetObject().Name() == "NinjaHead" && t.GetObject().ActiveInHierarchy();
        for (const Transform* child : t.Children())
            count(*child);
    };
    count(player->danceMan->GetTransform());
    EXPECT_EQ(gloves > 0, boxer);
    EXPECT_EQ(hoods > 0, ninja);
    ASSERT_TRUE(engine.RunUntil([&] { return Ui("WinPanel").ActiveSelf(); }, 60 * 20));
    engine.RunFor(2);
    EXPECT_EQ(Ui("UnlockedText").ActiveSelf(), announced);
}

INSTANTIATE_TEST_SUITE_P(Progress, DanceLookTest,
                         ::testing::Values(std::tuple{50, false, false, false},
                                           std::tuple{90, true, false, true},
                                           std::tuple{150, true, false, false},
                                           std::tuple{190, false, true, true}));

}  // namespace
