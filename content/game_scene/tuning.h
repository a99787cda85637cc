#pragma once

// The values the game scene sets on its components that the fight's rules use: the arena, the
// trampolines, the fighters' colliders and masses, the ragdolls, the tunable launch values, the
// sounds and the ads' hidden corner. What only the picture uses (camera, backdrops, materials,
// effects, the UI's layout and colours) lives in look.h. Distances in metres, angles in degrees,
// times in seconds, screen positions in pixels of the 1080 x 1920 portrait screen.
//
// The arena lies in the x-y plane at z = 0: the player on the left (x < 0) facing +x, the
// opponent on the right facing -x, the camera in front at z < 0 looking along +z.

#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/scene/engine_system.h"

namespace GameTuning {

// Arena ------------------------------------------------------------------------------------------
/// |x| of each fighter's side: its trampoline's centre and the x it flies back to (xPos).
inline constexpr float kSideX = 4.0f;
/// Height of a fighter's root above the trampoline's centre when a level starts.
inline constexpr float kStartHeight = 3.2f;
/// |x| extent of the central zone (the fighters' pivot; its sign is the side's push direction).
inline constexpr float kZoneHalfWidth = 2.0f;
/// Height of the floor that catches ragdolls and stray fighters.
inline constexpr float kFloorY = -3.0f;

// Trampolines ------------------------------------------------------------------------------------
/// Launch strength: the speed a fighter of mass 1 leaves with along the trampoline's up.
inline constexpr float kTrampolineForce = 12.0f;
/// Tilt of each trampoline towards the centre.
inline constexpr float kTrampolineTilt = 0.0f;
/// Sideways bias (force × pivot / 6 along x towards the centre): 6 m/s, so a fighter reaches
/// the zone still rising and, slowed to a fifth, closes on the other at 1.2 m/s; one launched
/// out of step while gravity is off still meets the other near its height.
inline constexpr float kTrampolinePivot = 3.0f;
/// Thickness and depth (along z) of the bed.
inline constexpr Platform::Vec3 kTrampolineSize{3.0f, 0.3f, 3.0f};
/// |x| of each bed's edges. The two beds meet in the middle, so a fighter that comes down
/// anywhere in the arena (a missed flight, a return started low) lands on one and is launched.
inline constexpr float kBedInnerX = 0.05f;
inline constexpr float kBedOuterX = 5.5f;
/// Walls at the beds' outer edges keep a fighter flung outwards above a bed.
inline constexpr float kWallThickness = 0.3f;
inline constexpr float kWallHeight = 40.0f;
/// The bed's collider reaches this far below the bed's top: a fighter falling back from the top
/// of a flight (about 15 m/s) never gets through it within one physics step.
inline constexpr float kTrampolineColliderDepth = 1.5f;

// Fighters ---------------------------------------------------------------------------------------
inline constexpr float kFighterMass = 1.0f;
inline constexpr float kFighterDrag = 0.0f;
inline constexpr int kPlayerStartHp = 10;
/// Root (torso) box collider, named like the fighter: strength 0.
inline constexpr Platform::Vec3 kTorsoSize{0.5f, 0.7f, 0.3f};
inline constexpr Platform::Vec3 kTorsoCenter{0.0f, 0.1f, 0.0f};
/// The capsule that meets the trampoline: around the whole body, so a landing in any turn
/// meets the bed. It is off in flight, so it never takes part in a hit.
inline constexpr float kCapsuleRadius = 0.45f;
inline constexpr float kCapsuleHeight = 2.0f;
inline constexpr Platform::Vec3 kCapsuleCenter{0.0f, -0.1f, 0.0f};

// Body parts: strength digit and size. Fists and feet strike hardest, the upper limbs, head and
// pelvis are weak (and a weak part's owner loses double), the torso counts nothing.
inline constexpr int kHeadStrength = 1;
inline constexpr int kPelvisStrength = 1;
inline constexpr int kUpperLimbStrength = 1;  // upper arms (LS, RS), thighs (LL, RL)
inline constexpr int kLowerLimbStrength = 2;  // forearms (LA, RA), shins (LDL, RDL)
inline constexpr int kEndStrength = 3;        // fists (LDA, RDA), feet (LDDL, RDDL)
inline constexpr float kHeadRadius = 0.17f;
inline constexpr float kHeadHeight = 0.6f;
inline constexpr Platform::Vec3 kPelvisSize{0.4f, 0.2f, 0.25f};
inline constexpr float kPelvisY = -0.35f;
inline constexpr Platform::Vec3 kShoulderPosition{0.33f, 0.35f, 0.0f};  // x mirrored on the left
inline constexpr Platform::Vec3 kUpperArmSize{0.12f, 0.32f, 0.12f};
inline constexpr Platform::Vec3 kForearmSize{0.11f, 0.3f, 0.11f};
inline constexpr float kFistRadius = 0.1f;
inline constexpr Platform::Vec3 kHipPosition{0.13f, -0.45f, 0.0f};
inline constexpr Platform::Vec3 kThighSize{0.16f, 0.42f, 0.16f};
inline constexpr Platform::Vec3 kShinSize{0.13f, 0.42f, 0.13f};
inline constexpr Platform::Vec3 kFootSize{0.13f, 0.1f, 0.26f};

// Tunable at run time ---------------------------------------------------------------------------
/// The content values a balance run may change (the fight simulator's --tuning), by name; the
/// defaults are the constants above. Launch, arena and timing values of the content only: the
/// fight's rules (strengths, damage, hit points, the zone's slow-down) are the game's code.
struct TuningValues {
    float trampolineForce = kTrampolineForce;
    float trampolinePivot = kTrampolinePivot;
    float trampolineTilt = kTrampolineTilt;
    float zoneHalfWidth = kZoneHalfWidth;
    float startHeight = kStartHeight;
    float fighterDrag = kFighterDrag;
    /// The landing retry: physics steps at rest on a bed before the lift, and its height.
    int landingRestSteps = 10;
    float landingLift = 0.25f;
};

/// One tunable value: its name (as a tuning file spells it), what it is, its field, and the
/// range a scene can be built with (outside it the arena stops being one: a bed that throws a
/// fighter down, a zone wider than the arena, a drag that stops a body at once).
struct TuningKey {
    const char* name;
    const char* what;
    float TuningValues::*real = nullptr;
    int TuningValues::*whole = nullptr;
    double min = 0;
    double max = 0;
};

/// Every tunable value, in the order of the struct.
const TuningKey* TuningKeysBegin();
const TuningKey* TuningKeysEnd();
/// The key of that name, or null.
const TuningKey* FindTuningKey(std::string_view name);
/// Sets the named value; false with `error` set for an unknown name or a value out of the key's
/// range (not finite, more than a float holds, a whole-number key given a fraction).
bool SetTuningValue(TuningValues& values, std::string_view name, double value, std::string& error);
/// The named value as a number.
double TuningValue(const TuningValues& values, const TuningKey& key);

/// The values a game scene is built with, one set per engine: a simulator sets them before the
/// scene loads; the game leaves the defaults.
class SceneTuning : public Platform::EngineSystem {
public:
    explicit SceneTuning(Platform::Engine&) {}
    TuningValues values;
};

// Ragdolls ---------------------------------------------------------------------------------------
/// The root's body: torso and pelvis.
inline constexpr float kRagdollMass = 1.0f;
inline constexpr float kRagdollDrag = 0.05f;
/// Of every part: a limp body's limbs stop swinging soon after it has landed.
inline constexpr float kRagdollAngularDrag = 0.3f;
inline constexpr float kRagdollHeadMass = 0.2f;
inline constexpr float kRagdollUpperLimbMass = 0.2f;   // upper arms, thighs
inline constexpr float kRagdollLowerLimbMass = 0.15f;  // forearms with fists, shins with feet
/// Joint limits, measured from the pose at the knock-out (the joints' rest pose): swings and
/// twists each way of the neck, shoulders and hips; the bend each way of elbows and knees.
inline constexpr float kRagdollNeckSwing = 35.0f;
inline constexpr float kRagdollNeckTwist = 30.0f;
inline constexpr float kRagdollShoulderSwing = 70.0f;
inline constexpr float kRagdollShoulderTwist = 40.0f;
inline constexpr float kRagdollHipSwing = 50.0f;
inline constexpr float kRagdollHipTwist = 25.0f;
inline constexpr float kRagdollElbowRange = 70.0f;
inline constexpr float kRagdollKneeRange = 60.0f;

// Sounds -----------------------------------------------------------------------------------------
// Mixed so that what can sound at once (a blow over its hit and a bounce, over the music)
// stays below full scale.
inline constexpr float kHitVolume = 0.45f;
inline constexpr float kWinVolume = 0.5f;
inline constexpr float kBounceVolume = 0.35f;
inline constexpr float kBlowVolume = 0.3f;
inline constexpr float kKnockOutVolume = 0.4f;
inline constexpr float kClickVolume = 0.35f;
inline constexpr float kCoinVolume = 0.25f;
inline constexpr float kJingleVolume = 0.45f;
inline constexpr float kMusicVolume = 0.2f;

// Ads -------------------------------------------------------------------------------------------
/// Side of the clear top-right corner that opens the mediation debug menu when held.
inline constexpr float kDebugCorner = 100;
inline constexpr float kDebugMenuHoldSeconds = 5;

}  // namespace GameTuning
