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
        AudioClipRef clip;
        float volume;
    } slots[] = {{"HitSound", Synth::Make(SoundBank::Hit()), kHitVolume},
                 {"WinSound", Synth::Make(SoundBank::Win()), kWinVolume},
                 {"BounceSound", Synth::Make(SoundBank::Bounce()), kBounceVolume}};
    for (const Slot& s : slots) {
        SceneObject& o = e.CreateObject(s.name, &player);
        parts.sounds.push_back(&o.AddComponentWith<AudioSource>([&](AudioSource& a) {
            a.clip = s.clip;
            a.volume = s.volume;
        }));
    }
    player.AddComponentWith<AudioScript>([&](AudioScript& a) {
        for (AudioSource* source : parts.sounds)
            a.audioClips.push_back(source);
    });
    // A singleton: its own root object, kept across loads.
    e.CreateObject("SoundManager")
        .AddComponentWith<SoundMuteController>([&](SoundMuteController& m) {
            for (AudioSource* source : parts.sounds)
                m._sources.push_back(source);
        });
}
