#pragma once

#include <cstdint>

#include "apps/fight_sim/scene_view.h"
#include "apps/fight_sim/sim_options.h"
#include "platform/core/random.h"
#include "platform/core/vec.h"
#include "platform/input/scripted_input.h"

namespace Platform {
class AdMediation;
}

/// The simulator's player. It acts through the scripted input only, as a player's finger would:
/// clicks at the centre of the named buttons, drags across the drag surface. Before each frame
/// it looks at the screens and queues its next gesture when the last one is done:
///   a full-screen ad: nothing (it covers the game) until it has ended; one that has not ended
///   10 s after its time was up, or after kLongestAdSeconds, is a fault: reported (an error)
///   and closed, so that a run never waits for ever;
///   lose or win screen: restart (after a win with --x2, the double-coins button first);
///   shop: buy the cheapest affordable pose, then back;
///   menu: the shop when a pose is affordable, else play;
///   fight: the level-1 drag both ways, an owned pose once per level, a tilt in each flight.
/// It draws from a random source of its own, so its choices leave the game's draws alone.
class SimBot {
public:
    /// Unscaled seconds a full-screen ad may show before the bot closes it as stuck: longer
    /// than any ad the settings allow.
    static constexpr double kLongestAdSeconds = 150;

    SimBot(const SceneView& view, Platform::ScriptedInput& input, const SimOptions& options,
           Platform::AdMediation& ads);

    /// Called before every frame.
    void BeforeFrame();
    /// A new level began (after a restart): pose, shop and tilt choices start over.
    void NewLevel();
    /// Full-screen ads that did not end and that the bot closed.
    int StuckAds() const { return stuckAds_; }

private:
    void Click(const Platform::Handle<Platform::SceneObject>& widget);
    /// A drag on the drag surface through the given horizontal offsets, one frame per step.
    void Drag(float firstDx, float secondDx, int framesPerLeg);
    void Wait(int frames) { wait_ = frames; }
    int Delay();
    void WatchAd();

    bool FightStep();
    bool MenuStep();
    bool ShopStep();
    /// The cheapest pose that is for sale and affordable, or -1.
    int AffordablePose() const;
    float AimTilt() const;

    const SceneView& view_;
    Platform::ScriptedInput& input_;
    BotKind kind_;
    bool x2_;
    Platform::AdMediation& ads_;
    Platform::Random random_;
    int wait_ = 0;
    int endScreenFrames_ = 0;
    bool poseChosen_ = false;
    bool x2Pressed_ = false;
    bool shopDone_ = false;
    bool wasFlying_ = false;
    bool tilted_ = false;
    int adFrames_ = 0;       // frames the showing ad has been up
    int overdueFrames_ = 0;  // of them, frames after its time was up
    int stuckAds_ = 0;
};
