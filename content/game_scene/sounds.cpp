/*
 * Turns a table of sounds into audio sources, one child object each, with its clip synthesised on
 * the spot. A row either names the `parts.sfx` field that receives its source or, without one,
 * goes into the numbered slots of `parts.sounds`. Once the sources exist, the slots are handed to
 * the `AudioScript` and the full list to the mute controller, so a sound added to the table is
 * muted with the rest.
 */
#include "content/game_scene/sounds.h"

#include "content/game_scene/sound_bank.h"
#include "content/game_scene/tuning.h"
#include "game/meta/audio_script.h"
#include "game/meta/sound_mute_controller.h"
#include "platform/audio/synth.h"

using namespace Platform;
using namespace GameTuning;

void BuildSounds(Engine& e, SceneParts& parts) {
    SceneObject& player = e.CreateObject("Sounds");
    struct Slot {
        const char* name;
        Synth::SoundDefinition sound;
        float volume;
        // Null marks a numbered slot: the source is then appended to `parts.sounds` instead of
        // stored in a field.
        AudioSource** into = nullptr;
        bool loop = false;
    };
    SceneParts::Sfx& x = parts.sfx;
    // The rows without a target must stay in this order, since their place among themselves is
    // their slot number: 0 hit, 1 win, 2 bounce. That also relies on `parts.sounds` being empty on
    // entry.
    const Slot slots[] = {
        {"HitSound", SoundBank::Hit(), kHitVolume},
        {"WinSound", SoundBank::Win(), kWinVolume},
        {"BounceSound", SoundBank::Bounce(), kBounceVolume},
        {"BlowLightSound", SoundBank::BlowLight(), kBlowVolume, &x.blowLight},
        {"BlowMediumSound", SoundBank::BlowMedium(), kBlowVolume, &x.blowMedium},
        {"BlowHeavySound", SoundBank::BlowHeavy(), kBlowVolume, &x.blowHeavy},
        {"KnockOutSound", SoundBank::KnockOut(), kKnockOutVolume, &x.knockOut},
        {"ClickSound", SoundBank::Click(), kClickVolume, &x.click},
        {"PoseSound", SoundBank::PoseChange(), kClickVolume, &x.pose},
        {"PurchaseSound", SoundBank::Purchase(), kJingleVolume, &x.purchase},
        {"RefusedSound", SoundBank::Refused(), kJingleVolume, &x.refused},
        {"CoinSound", SoundBank::Coin(), kCoinVolume, &x.coin},
        {"StarSound", SoundBank::Star(), kJingleVolume, &x.star},
        {"RevealSound", SoundBank::Reveal(), kJingleVolume, &x.reveal},
        {"LoseSound", SoundBank::Lose(), kJingleVolume, &x.lose},
        {"AdOpenSound", SoundBank::AdOpen(), kClickVolume, &x.adOpen},
        {"AdCloseSound", SoundBank::AdClose(), kClickVolume, &x.adClose},
        {"MenuMusic", SoundBank::MenuMusic(), kMusicVolume, &x.menuMusic, true},
        {"FightMusic", SoundBank::FightMusic(), kMusicVolume, &x.fightMusic, true},
    };
    std::vector<AudioSource*> all;
    for (const Slot& s : slots) {
        SceneObject& o = e.CreateObject(s.name, &player);
        AudioSource& source = o.AddComponentWith<AudioSource>([&](AudioSource& a) {
            a.clip = Synth::Make(s.sound);
            a.volume = s.volume;
            a.loop = s.loop;
        });
        all.push_back(&source);
        if (s.into)
            *s.into = &source;
        else
            parts.sounds.push_back(&source);
    }
    // Has to follow the loop above, which fills `parts.sounds`; earlier, the script would get no
    // clips.
    player.AddComponentWith<AudioScript>([&](AudioScript& a) {
        for (AudioSource* source : parts.sounds)
            a.audioClips.push_back(source);
    });
    // A singleton: its own root object, kept across loads. The speaker button mutes every
    // sound of the game, the music with it.
    e.CreateObject("SoundManager")
        .AddComponentWith<SoundMuteController>([&](SoundMuteController& m) {
            // Uses `all` rather than `parts.sounds`, which holds just three of the nineteen
            // sources.
            for (AudioSource* source : all)
                m._sources.push_back(source);
        });
}
