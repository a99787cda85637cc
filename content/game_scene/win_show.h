#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

/// The win panel's show, over what the end screen decided (its stars and score): the stars
/// light gold one after another, each with a sound, the score counts up with coin ticks,
/// coins fly from the score to the cash counter, and a look unlocked by this win is announced
/// with a burst. Every showing of the panel replays it. It only sets how the panel looks.
class WinShow : public Platform::Component {
public:
    std::vector<Platform::Handle<Platform::Image>> stars;
    Platform::Handle<Platform::Text> score;
    /// The flying coins (on a screen-filling widget, centred) and where they land.
    std::vector<Platform::Handle<Platform::Image>> coins;
    Platform::Handle<Platform::RectTransform> cashCounter;
    /// Shown when the skin's confetti goes off while the panel is up: a new look.
    Platform::Handle<Platform::SceneObject> confetti;
    Platform::Handle<Platform::SceneObject> unlocked;
    Platform::Handle<Platform::Image> unlockBurst;
    Platform::Handle<Platform::AudioSource> starSound, coinSound, revealSound;
    Platform::Color litColor{1, 0.84f, 0.2f, 1};
    Platform::Color unlitColor{0.3f, 0.3f, 0.3f, 0.6f};

    /// Seconds (unscaled) into the show: the first star, between stars, the count, the coins.
    float firstStar = 0.25f, starGap = 0.3f, countFrom = 0.2f, countSeconds = 1.0f;
    float coinsFrom = 1.25f, coinSeconds = 0.6f, coinGap = 0.07f;

    /// What the end screen decided, as the show found it.
    int TargetScore() const { return target_; }
    int TargetStars() const { return lit_; }
    /// The score the show has reached.
    int ShownScore() const { return shown_; }

protected:
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Begin();
    void Show(float t);

    bool started_ = false;
    int target_ = 0, lit_ = 0, shown_ = 0;
    int starsSounded_ = 0;
    double start_ = 0;
    float revealAt_ = -1;
    Platform::Vec2 scoreAt_, cashAt_;
};
