/*
 * Describes each sound as a list of layers, waves or noise with a start time, a length, a pitch
 * and a gain, plus an overall level. Nothing is rendered here; the definitions are plain data for
 * the synthesiser. Small helpers build the common layers: a steady note, a pitch glide, a burst of
 * noise, and a silent layer that sets a loop's length. The short effects are fixed lists, while
 * the two music loops place their layers beat by beat.
 */
#include "content/game_scene/sound_bank.h"

#include <cmath>
#include <cstdint>

using namespace Platform::Synth;

namespace SoundBank {

namespace {

// The pitch of a MIDI note (69 is A4).
float Hz(int note) {
    // Twelve notes make an octave and double the frequency: 57 gives 220 Hz, 69 gives 440 and 81
    // gives 880.
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// Equal start and end pitches hold the note steady. A negative `decay`, the default, stands for
// the whole length; the music passes a shorter one so that its notes are plucked rather than held.
Layer Tone(Wave wave, int note, float at, float seconds, float gain, float decay = -1) {
    return {.wave = wave,
            .fromHz = Hz(note),
            .toHz = Hz(note),
            .seconds = seconds,
            .attack = 0.004f,
            .decay = decay < 0 ? seconds : decay,
            .gain = gain,
            .at = at};
}

Layer Glide(Wave wave, float fromHz, float toHz, float at, float seconds, float gain) {
    return {.wave = wave,
            .fromHz = fromHz,
            .toHz = toHz,
            .seconds = seconds,
            .attack = 0.004f,
            .decay = seconds,
            .gain = gain,
            .at = at};
}

// Each noise layer in the bank has a seed of its own; keep a new one distinct from those in use,
// including the ranges the music loops count through.
Layer Hiss(float at, float seconds, float gain, uint32_t seed, float attack = 0.002f) {
    return {.wave = Wave::Noise,
            .seconds = seconds,
            .attack = attack,
            .decay = seconds,
            .gain = gain,
            .at = at,
            .seed = seed};
}

// A silent layer to the loop's end, so that the clip is exactly one loop long.
Layer Until(float seconds) {
    return {.seconds = seconds, .gain = 0};
}

}  // namespace

// Both layers start together, but the noise decays in 0.08 s, leaving the thump's longer tail to
// be heard alone.
SoundDefinition Hit() {
    return {"hit",
            {{.wave = Wave::Sine,
              .fromHz = 140,
              .toHz = 50,
              .seconds = 0.18f,
              .attack = 0.003f,
              .decay = 0.16f,
              .gain = 0.8f},
             {.wave = Wave::Noise,
              .seconds = 0.12f,
              .attack = 0.002f,
              .decay = 0.08f,
              .gain = 0.6f,
              .seed = 7}},
            0.9f};
}

SoundDefinition Win() {
    // C5, E5, G5, then a held C6, a note every 2425 samples.
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    const float at[] = {0, 0.11f, 0.219977f, 0.329955f};
    SoundDefinition s{"win", {}, 0.8f};
    for (int i = 0; i < 4; ++i) {
        // Each short note lasts about 0.01 s past the start of the next, so the run has no gaps;
        // the last one rings until about 0.78 s.
        const float seconds = i < 3 ? 0.12f : 0.45f;
        s.layers.push_back({.wave = Wave::Triangle,
                            .fromHz = notes[i],
                            .toHz = notes[i],
                            .seconds = seconds,
                            .attack = 0.005f,
                            .decay = seconds,
                            .gain = 0.7f,
                            .at = at[i]});
    }
    return s;
}

SoundDefinition Bounce() {
    return {"bounce",
            {{.wave = Wave::Sine,
              .fromHz = 160,
              .toHz = 520,
              .seconds = 0.22f,
              .attack = 0.004f,
              .decay = 0.2f}},
            0.8f};
}

// Strength is told by pitch and length: from light to heavy the sine falls to 220, 60 and 38 Hz
// over 0.08, 0.22 and 0.4 s.
SoundDefinition BlowLight() {
    return {"blow_light",
            {Hiss(0, 0.07f, 0.8f, 11), Glide(Wave::Sine, 420, 220, 0, 0.08f, 0.6f)},
            0.8f};
}

SoundDefinition BlowMedium() {
    return {"blow_medium",
            {Glide(Wave::Sine, 180, 60, 0, 0.22f, 1), Hiss(0, 0.1f, 0.6f, 12),
             Glide(Wave::Square, 110, 70, 0, 0.06f, 0.25f)},
            0.85f};
}

// The second noise starts 0.05 s late with a slower attack, so it follows the first crack as a
// rumble instead of merging with it.
SoundDefinition BlowHeavy() {
    return {"blow_heavy",
            {Glide(Wave::Sine, 120, 38, 0, 0.4f, 1), Hiss(0, 0.18f, 0.7f, 13),
             Glide(Wave::Square, 90, 45, 0, 0.12f, 0.3f), Hiss(0.05f, 0.2f, 0.3f, 14, 0.02f)},
            0.9f};
}

// The whistle waits 0.15 s for the crack to pass and ends at 0.85 s, just after the boom.
SoundDefinition KnockOut() {
    return {"knock_out",
            {Glide(Wave::Sine, 100, 30, 0, 0.8f, 1), Hiss(0, 0.5f, 0.6f, 15, 0.005f),
             Glide(Wave::Triangle, 1400, 300, 0.15f, 0.7f, 0.35f)},
            0.9f};
}

SoundDefinition Click() {
    return {"click", {Glide(Wave::Sine, 1500, 900, 0, 0.05f, 1), Hiss(0, 0.015f, 0.3f, 21)}, 0.7f};
}

SoundDefinition PoseChange() {
    return {"pose", {Glide(Wave::Sine, 300, 900, 0, 0.12f, 1), Hiss(0, 0.03f, 0.2f, 22)}, 0.7f};
}

// Note 93 enters at 0.08 s while 88 still sounds, and 100, seven semitones above 93, starts with
// it.
SoundDefinition Purchase() {
    // A coin's double chime, then a bright fifth.
    return {"purchase",
            {Tone(Wave::Triangle, 88, 0, 0.12f, 0.8f), Tone(Wave::Triangle, 93, 0.08f, 0.4f, 0.8f),
             Tone(Wave::Sine, 100, 0.08f, 0.4f, 0.4f)},
            0.8f};
}

// The two buzzes leave a gap from 0.12 to 0.14 s; the 55 Hz sine under them lasts the full 0.34 s
// and bridges it.
SoundDefinition Refused() {
    return {"refused",
            {Tone(Wave::Square, 45, 0, 0.12f, 0.5f), Tone(Wave::Square, 42, 0.14f, 0.2f, 0.5f),
             Tone(Wave::Sine, 33, 0, 0.34f, 0.6f)},
            0.7f};
}

SoundDefinition Coin() {
    return {"coin",
            {Tone(Wave::Triangle, 96, 0, 0.06f, 1), Tone(Wave::Sine, 103, 0.02f, 0.08f, 0.4f)},
            0.6f};
}

SoundDefinition Star() {
    return {"star",
            {Tone(Wave::Triangle, 84, 0, 0.3f, 0.8f), Tone(Wave::Sine, 91, 0.03f, 0.35f, 0.5f),
             Hiss(0, 0.05f, 0.15f, 23)},
            0.75f};
}

// The notes start 0.06 s apart but last 0.3 s each, so they pile up into a chord; the last ends at
// 0.54 s.
SoundDefinition Reveal() {
    SoundDefinition s{"reveal", {Hiss(0, 0.35f, 0.25f, 24, 0.05f)}, 0.8f};
    const int notes[] = {79, 84, 88, 91, 96};
    for (int i = 0; i < 5; ++i)
        s.layers.push_back(
            Tone(Wave::Triangle, notes[i], 0.06f * static_cast<float>(i), 0.3f, 0.6f));
    return s;
}

// The first three notes step down by semitones, each starting as the one before ends; the low note
// and its glide enter together at 0.66 s.
SoundDefinition Lose() {
    // Down a minor line to a low, held note.
    return {
        "lose",
        {Tone(Wave::Square, 67, 0, 0.22f, 0.35f), Tone(Wave::Square, 66, 0.22f, 0.22f, 0.35f),
         Tone(Wave::Square, 65, 0.44f, 0.22f, 0.35f), Tone(Wave::Triangle, 52, 0.66f, 0.8f, 0.9f),
         Glide(Wave::Sine, 130, 98, 0.66f, 0.8f, 0.6f)},
        0.75f};
}

// The noise takes 0.2 of its 0.3 s to swell. `AdClose` mirrors this: a near-instant attack, and
// the same glide run backwards.
SoundDefinition AdOpen() {
    return {"ad_open",
            {Hiss(0, 0.3f, 0.5f, 25, 0.2f), Glide(Wave::Sine, 300, 900, 0, 0.3f, 0.5f)},
            0.6f};
}

SoundDefinition AdClose() {
    return {"ad_close",
            {Hiss(0, 0.3f, 0.5f, 26, 0.01f), Glide(Wave::Sine, 900, 300, 0, 0.3f, 0.5f)},
            0.6f};
}

SoundDefinition MenuMusic() {
    // C, A minor, F, G at 120 beats a minute: four bars, 8 s. A soft bass on every beat, the
    // chord's notes rising in eighths, a hat on the off-beats.
    constexpr float beat = 0.5f, loop = 16 * beat;
    const int roots[] = {48, 45, 41, 43};
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int tune[16] = {76, 74, 72, 67, 72, 76, 79, 76, 77, 76, 74, 72, 74, 71, 67, 71};
    // The last audible note ends at 7.975 s, so without the silent layer the clip would be short
    // and the loop would come round early.
    SoundDefinition s{"music_menu", {Until(loop)}, 0.7f};
    for (int b = 0; b < 16; ++b) {
        const float at = static_cast<float>(b) * beat;
        const int bar = b / 4;
        s.layers.push_back(Tone(Wave::Triangle, roots[bar], at, beat * 0.9f, 0.8f, beat * 0.8f));
        // The chord index runs on across bars without starting again: beat 0 plays notes 0 and 1,
        // beat 1 plays 2 and 0, and bar 1 opens on index 2, which is 64 + 12 = 76.
        for (int e = 0; e < 2; ++e)
            s.layers.push_back(Tone(Wave::Sine, chords[bar][(b * 2 + e) % 3] + 12,
                                    at + static_cast<float>(e) * beat / 2, beat * 0.45f, 0.22f,
                                    beat * 0.4f));
        s.layers.push_back(Tone(Wave::Square, tune[b], at, beat * 0.8f, 0.12f, beat * 0.7f));
        s.layers.push_back(Hiss(at + beat / 2, 0.04f, 0.12f, static_cast<uint32_t>(30 + b)));
    }
    return s;
}

SoundDefinition FightMusic() {
    // A minor, F, C, G at 140 beats a minute: four bars of eighth-note bass over a kick on
    // every beat and a snare on two and four.
    constexpr float beat = 60.0f / 140, loop = 16 * beat;
    const int roots[] = {45, 41, 48, 43};
    // Each stab is its bar's root two octaves up, as 45 + 24 = 69; change both tables together.
    const int stab[4] = {69, 65, 72, 67};
    SoundDefinition s{"music_fight", {Until(loop)}, 0.7f};
    for (int b = 0; b < 16; ++b) {
        const float at = static_cast<float>(b) * beat;
        const int bar = b / 4;
        // The bass leaps an octave within each beat: in the first bar 45 then 57, or 110 then 220
        // Hz.
        for (int e = 0; e < 2; ++e)
            s.layers.push_back(Tone(Wave::Square, roots[bar] + (e == 1 ? 12 : 0),
                                    at + static_cast<float>(e) * beat / 2, beat * 0.45f, 0.18f,
                                    beat * 0.35f));
        s.layers.push_back(Glide(Wave::Sine, 150, 45, at, 0.16f, 0.9f));
        // Beats count from 0, so the odd ones are the second and fourth of each bar.
        if (b % 2 == 1) s.layers.push_back(Hiss(at, 0.12f, 0.35f, static_cast<uint32_t>(50 + b)));
        if (b % 4 == 0)
            s.layers.push_back(Tone(Wave::Triangle, stab[bar], at, beat * 1.5f, 0.3f, beat * 1.2f));
    }
    return s;
}

// Listed by hand: a new sound must be added here as well as to the table in `BuildSounds`, which
// calls the functions one by one.
std::vector<SoundDefinition> All() {
    return {Hit(),   Win(),        Bounce(),   BlowLight(), BlowMedium(), BlowHeavy(), KnockOut(),
            Click(), PoseChange(), Purchase(), Refused(),   Coin(),       Star(),      Reveal(),
            Lose(),  AdOpen(),     AdClose(),  MenuMusic(), FightMusic()};
}

}  // namespace SoundBank
