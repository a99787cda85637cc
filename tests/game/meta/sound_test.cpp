/*
 * Checks that the mute choice reaches the audio sources, the buttons and the settings file, and
 * that a separate sound flag drives the icon of a toggle. Launch builds a mute controller with two
 * sources and a button group, then runs one frame so that they take up the stored state. The group
 * is given no reference to the controller, so a request has to reach the sources by a route the
 * two share. The relaunch test repeats this set-up on a second engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/game_fixture.h"
#include "game/meta/audio.h"
#include "game/meta/sound_group_controller.h"
#include "game/meta/sound_mute_controller.h"
#include "platform/ui/image.h"

namespace GameTesting {
namespace {

class SoundTest : public GameTest {
protected:
    /// The sound objects of a scene as they start: the controller, its sources and the buttons.
    void Launch() {
        sources.clear();
        for (int i = 0; i < 2; ++i)
            sources.push_back(&engine.CreateObject("Source").AddComponent<AudioSource>());
        engine.CreateObject("Mute").AddComponentWith<SoundMuteController>(
            [&](SoundMuteController& c) { c._sources = sources; });
        off = &engine.CreateObject("SoundOff");
        on = &engine.CreateObject("SoundOn");
        group = &engine.CreateObject("Group").AddComponentWith<SoundGroupController>(
            [&](SoundGroupController& g) {
                g.soundOffOnClickButton = off;
                g.soundOnClickButton = on;
            });
        engine.RunFrame();
    }
    std::vector<Handle<AudioSource>> sources;
    SceneObject* off = nullptr;
    SceneObject* on = nullptr;
    SoundGroupController* group = nullptr;
};

TEST_F(SoundTest, AFirstLaunchPlaysAndStoresSoundOn) {
    Launch();
    EXPECT_FALSE(sources[0]->mute);
    EXPECT_TRUE(off->ActiveSelf());
    EXPECT_FALSE(on->ActiveSelf());
    // OnDisk returns -1 for a missing key, so 0 proves that the default was written out and not
    // merely assumed.
    EXPECT_EQ(OnDisk("Mute"), 0);
}

TEST_F(SoundTest, MutingSurvivesARelaunch) {
    Launch();
    group->SendSoundOffRequest();
    // Sent twice on purpose: a request sets the state and does not flip it, so the sources must
    // still be muted.
    group->SendSoundOffRequest();
    EXPECT_TRUE(sources[0]->mute);
    EXPECT_TRUE(sources[1]->mute);
    EXPECT_EQ(OnDisk("Mute"), 1);

    // The next launch: a fresh process reads the file.
    Vorn::ResetFrameworkForTests();
    // The store, its scope and the engine are declared in this order so that they are destroyed in
    // reverse, and the store outlives both of its users.
    auto next = std::make_unique<SettingsStore>(settingsFile);
    SettingsStore::CurrentScope scope(*next);
    Engine relaunch{EngineConfig{.frameLength = 0.02f}};
    std::vector<Handle<AudioSource>> fresh{&relaunch.CreateObject("Source").AddComponent<AudioSource>()};
    relaunch.CreateObject("Mute").AddComponentWith<SoundMuteController>(
        [&](SoundMuteController& c) { c._sources = fresh; });
    SceneObject& offButton = relaunch.CreateObject("SoundOff");
    SceneObject& onButton = relaunch.CreateObject("SoundOn");
    relaunch.CreateObject("Group").AddComponentWith<SoundGroupController>([&](SoundGroupController& g) {
        g.soundOffOnClickButton = &offButton;
        g.soundOnClickButton = &onButton;
    });
    relaunch.RunFrame();
    // This source is new and nothing has asked for mute since the relaunch, so the flag can only
    // come from the stored setting.
    EXPECT_TRUE(fresh[0]->mute);
    EXPECT_FALSE(offButton.ActiveSelf());
    EXPECT_TRUE(onButton.ActiveSelf());

    // Even a temporary group with no buttons and no scene object can send a request that the
    // running controller obeys.
    SoundGroupController().SendSoundOnRequest();
    EXPECT_FALSE(fresh[0]->mute);
    EXPECT_EQ(OnDisk("Mute"), 0);
}

TEST_F(SoundTest, TheSoundToggleOnlyFlipsItsFlagAndIcon) {
    SceneObject& button = engine.CreateObject("Toggle");
    Image& image = button.AddComponent<Image>();
    Audio& audio = button.AddComponentWith<Audio>([](Audio& a) {
        a.soundOn = "on";
        a.soundOff = "off";
    });
    // With no stored value the toggle starts off, and one SetAudio call turns it on and stores 1.
    engine.RunFrame();
    EXPECT_FALSE(audio.GetAudio());
    EXPECT_EQ(image.sprite, "off");
    audio.SetAudio();
    EXPECT_EQ(image.sprite, "on");
    EXPECT_EQ(store.GetInt("Sound"), 1);
}

}  // namespace
}  // namespace GameTesting
