#pragma once

#include <array>

#include "game/fight/base_character.h"
#include "platform/animation/camera_shaker.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"

/// How a blow lands on the screen. Every blow that costs hit points, scaled by the points:
/// a short camera shake (always below the knock-out's, which the fight adds itself), a ring
/// bursting at the point of contact, an impact frame (the fighters' drawing holds a few frames,
/// then catches up) and a sound of its strength; a knock-out has the largest ring and hold and
/// a sound of its own. It only reads the fighters: nothing here reaches the fight.
class HitFeel : public Platform::Component {
public:
    /// The player's and the opponent's.
    std::array<Platform::Handle<BaseCharacter>, 2> fighters;
    Platform::Handle<Platform::CameraShaker> shaker;
    Platform::Handle<Platform::Camera> camera;
    /// The burst: an image on a screen-filling widget, centred.
    Platform::Handle<Platform::Image> ring;
    /// Light (1-2 points), medium (3-4) and heavy blows (5 and more), and the knock-out.
    std::array<Platform::Handle<Platform::AudioSource>, 3> blows;
    Platform::Handle<Platform::AudioSource> knockOut;

    /// Shake stress: `baseStress` + `stressPerPoint` a point, at most `maxStress`.
    float baseStress = 0.18f, stressPerPoint = 0.05f, maxStress = 0.5f;
    /// The hold, in unscaled seconds: `baseHold` + `holdPerPoint` a point, at most `maxHold`.
    float baseHold = 0.04f, holdPerPoint = 0.012f, maxHold = 0.12f;
    /// The ring: `ringSize` UI pixels across at its widest plus `ringPerPoint` a point, over
    /// `ringSeconds` of unscaled time.
    float ringSize = 220, ringPerPoint = 40, ringSeconds = 0.3f;

protected:
    void LateUpdate() override;

private:
    void Land(const BaseCharacter& struck, int points, bool knockedOut);
    void AnimateRing();

    std::array<int, 2> last_{0, 0};
    double ringStart_ = -1;
    float ringWidest_ = 0;
};
