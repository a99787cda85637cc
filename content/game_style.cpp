#include "content/game_style.h"

#include "platform/ui/sprite_art.h"

using namespace Platform;

namespace GameStyle {

UiStyle Ui() {
    UiStyle s;
    // A deep navy reads on the sky, the arena and the panels alike.
    s.outline = {0.07f, 0.08f, 0.2f, 1};
    // The titles' outline; larger text, the hit numbers, keeps 8 UI pixels rather than a dark
    // band that fills the glyphs' hollows.
    s.labelOutline = 0.07f;
    s.maxLabelOutline = 8;
    s.rimAlpha = 0.7f;
    // A held button: a little wider, clearly flatter.
    s.pressedScale = {1.05f, 0.86f};
    // Let go, it springs back past its size and settles.
    s.springSeconds = 0.4f;
    s.springFrequency = 22;
    s.springDamping = 9;
    s.buttonDepth = 0.09f;
    s.buttonMinDepth = 2;
    s.buttonLine = 0.045f;
    s.buttonMinLine = 1.5f;
    s.buttonRound = 0.32f;
    s.buttonShadowAlpha = 0.22f;
    s.buttonBaseShade = 0.62f;
    s.buttonLight = 0.32f;
    s.buttonLitHeight = 0.46f;
    s.cardLine = 0.03f;
    s.cardMinLine = 1.5f;
    s.cardRound = 0.14f;
    s.cardSplit = 0.55f;
    s.cardBaseShade = 0.82f;
    s.ringLine = 0.07f;
    s.ringMinLine = 2;
    s.ringOutline = 1.8f;
    s.ringRound = 0.3f;
    s.starInner = 0.45f;
    s.starOutline = 1.1f;
    s.strokeOutline = 0.035f;
    s.circleFill = 0.88f;
    // The pause in the game's skin: its blue card, gold title, green way on.
    s.panel = {0.2f, 0.3f, 0.75f, 0.95f};
    s.title = {1.0f, 0.84f, 0.2f, 1};
    s.accent = {0.3f, 0.82f, 0.3f, 1};
    s.sliderTrack = {40 / 255.0f, 44 / 255.0f, 56 / 255.0f, 230 / 255.0f};
    s.sliderFill = {90 / 255.0f, 200 / 255.0f, 1, 1};
    s.sliderFillLight = {120 / 255.0f, 210 / 255.0f, 1, 1};
    s.sliderKnob = {245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    return s;
}

EffectStyle Effects() {
    EffectStyle s;
    // Confetti: bright party colours.
    s.flakePalette = {{1.0f, 0.85f, 0.15f, 1},
                      {0.2f, 0.8f, 1.0f, 1},
                      {0.35f, 0.95f, 0.4f, 1},
                      {1.0f, 0.45f, 0.2f, 1}};
    // Fireworks: festive ones.
    s.burstPalette = {{1.0f, 0.35f, 0.45f, 1},
                      {0.35f, 0.8f, 1.0f, 1},
                      {0.5f, 1.0f, 0.4f, 1},
                      {1.0f, 0.55f, 1.0f, 1}};
    return s;
}

void Apply(Engine& engine) {
    engine.System<SpriteSheet>().style = Ui();
    engine.System<EffectLooks>().style = Effects();
}

}  // namespace GameStyle
