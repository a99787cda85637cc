#pragma once

#include "platform/core/color.h"
#include "platform/core/vec.h"

namespace Platform {

/// How the front end draws the widgets, set by the game (in the manner of an immediate-mode
/// GUI's style struct): the outline round shapes and labels, how a held button squashes, and
/// the build of the drawn shapes (SpriteShape). Lengths are shares of a shape's smaller side
/// unless said otherwise. The defaults are plain; a game sets its own look.
struct UiStyle {
    /// The dark round every shape, label and icon.
    Color outline{0, 0, 0, 1};
    /// A label's outline as a share of its size, and its widest in UI pixels.
    float labelOutline = 0.06f;
    float maxLabelOutline = 6;
    /// The least opacity at which a see-through shape's outline is drawn as a rim under its
    /// edge only.
    float rimAlpha = 0.7f;
    /// A button under a held pointer is drawn scaled by this about its centre. Released, it
    /// springs back over `springSeconds`: the squash swings past rest and back at
    /// `springFrequency` radians a second, dying away at `springDamping` a second (0 seconds:
    /// straight back).
    Vec2 pressedScale{1, 1};
    float springSeconds = 0, springFrequency = 22, springDamping = 9;

    /// Button: a base `buttonDepth` of its height deep (at least `buttonMinDepth` pixels) under
    /// the body, an outline `buttonLine` wide (at least `buttonMinLine` pixels), corners of
    /// `buttonRound`, a soft shadow, a base shaded by `buttonBaseShade`, and the upper
    /// `buttonLitHeight` of the body lightened by `buttonLight`.
    float buttonDepth = 0.06f, buttonMinDepth = 2;
    float buttonLine = 0.03f, buttonMinLine = 1;
    float buttonRound = 0.2f;
    float buttonShadowAlpha = 0.2f;
    float buttonBaseShade = 0.7f;
    float buttonLight = 0.25f, buttonLitHeight = 0.45f;

    /// Card: an outline `cardLine` wide (at least `cardMinLine` pixels), corners of
    /// `cardRound`, its lower part below `cardSplit` of its height shaded by `cardBaseShade`.
    float cardLine = 0.02f, cardMinLine = 1;
    float cardRound = 0.1f;
    float cardSplit = 0.55f, cardBaseShade = 0.85f;

    /// Ring: a line `ringLine` wide (at least `ringMinLine` pixels) over its outline
    /// `ringOutline` times as wide, corners of `ringRound`.
    float ringLine = 0.06f, ringMinLine = 2, ringOutline = 1.6f;
    float ringRound = 0.3f;

    /// Star: the inner points at `starInner` of the outer radius, the outline `starOutline`
    /// times the star's size behind it.
    float starInner = 0.45f, starOutline = 1.1f;

    /// A small drawing's outline, and a round image's (its fill at `circleFill` of the radius).
    float strokeOutline = 0.035f;
    float circleFill = 0.88f;

    /// The front end's own panels (the pause): their card, title and button.
    Color panel{0.2f, 0.2f, 0.25f, 0.95f};
    Color title{1, 1, 1, 1};
    Color accent{0.3f, 0.6f, 0.9f, 1};

    /// Slider: its track, its fill with a lit band, its knob.
    Color sliderTrack{0.16f, 0.17f, 0.22f, 0.9f};
    Color sliderFill{0.5f, 0.7f, 0.9f, 1};
    Color sliderFillLight{0.65f, 0.8f, 0.95f, 1};
    Color sliderKnob{0.96f, 0.96f, 0.96f, 1};
};

}  // namespace Platform
