#pragma once

// Every value the game scene sets on its components, in one place. Distances in metres, angles
// in degrees, times in seconds, screen positions in pixels of the 1080 x 1920 portrait screen.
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

/// One tunable value: its name (as a tuning file spells it), what it is, its field.
struct TuningKey {
    const char* name;
    const char* what;
    float TuningValues::*real = nullptr;
    int TuningValues::*whole = nullptr;
};

/// Every tunable value, in the order of the struct.
const TuningKey* TuningKeysBegin();
const TuningKey* TuningKeysEnd();
/// The key of that name, or null.
const TuningKey* FindTuningKey(std::string_view name);
/// Sets the named value; false with `error` set for an unknown name or a value out of range
/// (not finite; a whole-number key given a fraction or less than 1).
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

// Camera -----------------------------------------------------------------------------------------
/// Frames both trampolines and the top of the flights on the portrait screen.
inline constexpr Platform::Vec3 kCameraPosition{0.0f, 5.0f, -21.0f};
inline constexpr float kCameraPitch = 4.0f;
inline constexpr float kCameraFieldOfView = 60.0f;
inline constexpr Platform::Vec3 kShakeTranslation{0.4f, 0.4f, 0.2f};
inline constexpr Platform::Vec3 kShakeAngle{3.0f, 3.0f, 2.0f};
inline constexpr float kShakeRecovery = 1.2f;

// Backgrounds (sky colour, fog colour, fog end distance) ------------------------------------------
struct BackgroundLook {
    const char* name;
    Platform::Color sky;
    Platform::Color fog;
    float fogEnd;
    Platform::Color ground;
    Platform::Color props;
};
inline constexpr BackgroundLook kBackgrounds[] = {
    {"Dojo",
     {0.55f, 0.75f, 0.95f, 1},
     {0.8f, 0.85f, 0.9f, 1},
     80.0f,
     {0.45f, 0.64f, 0.3f, 1},
     {0.7f, 0.2f, 0.15f, 1}},
    {"Beach",
     {0.35f, 0.7f, 1.0f, 1},
     {0.9f, 0.85f, 0.7f, 1},
     110.0f,
     {0.95f, 0.85f, 0.55f, 1},
     {0.2f, 0.6f, 0.3f, 1}},
    {"Night",
     {0.05f, 0.07f, 0.2f, 1},
     {0.1f, 0.1f, 0.2f, 1},
     55.0f,
     {0.3f, 0.3f, 0.36f, 1},
     {0.9f, 0.8f, 0.3f, 1}},
};
inline constexpr float kFogStart = 20.0f;

// Materials --------------------------------------------------------------------------------------
inline constexpr Platform::Color kPlayerBody{0.2f, 0.45f, 0.9f, 1};
inline constexpr Platform::Color kOpponentBody{0.85f, 0.25f, 0.2f, 1};
inline constexpr Platform::Color kSkin{0.95f, 0.8f, 0.65f, 1};
inline constexpr Platform::Color kHitMark{1.0f, 0.95f, 0.2f, 1};
inline constexpr Platform::Color kNinjaMask{0.08f, 0.08f, 0.1f, 1};
inline constexpr Platform::Color kNinjaBand{0.8f, 0.1f, 0.1f, 1};
inline constexpr Platform::Color kBoxerGlove{0.85f, 0.1f, 0.1f, 1};
inline constexpr Platform::Color kTrampolineBed{0.15f, 0.15f, 0.2f, 1};
inline constexpr Platform::Color kTrampolineFrame{0.2f, 0.6f, 0.9f, 1};
inline constexpr Platform::Color kCashColor{1.0f, 0.85f, 0.2f, 1};
inline constexpr Platform::Color kPlusCoinColor{0.55f, 1.0f, 0.55f, 1};

// Effects ----------------------------------------------------------------------------------------
inline constexpr float kBloodDuration = 0.3f;
inline constexpr float kBloodLifetime = 0.5f;
inline constexpr float kFireworkDuration = 0.2f;
inline constexpr float kFireworkLifetime = 0.6f;
inline constexpr float kConfettiDuration = 1.5f;
inline constexpr float kConfettiLifetime = 1.5f;
/// The damage text's pop-up: grows from `kShotTextStartScale` past full size to
/// `kShotTextOvershoot`, settles at 1 and stays for the rest.
inline constexpr float kShotTextSeconds = 0.8f;
inline constexpr float kShotTextStartScale = 0.4f;
inline constexpr float kShotTextOvershoot = 1.3f;
inline constexpr float kShotTextSize = 2.2f;
/// The text floats this far above the point of the blow, clear of the blood.
inline constexpr float kShotTextLift = 0.9f;
/// The dance model's bob while the player celebrates.
inline constexpr float kDanceBobSeconds = 0.5f;
inline constexpr float kDanceBobHeight = 0.25f;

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

// UI (pixels on the 1080 x 1920 screen) -----------------------------------------------------------
inline constexpr float kBigButtonWidth = 600;
inline constexpr float kBigButtonHeight = 170;
inline constexpr float kSmallButton = 150;
inline constexpr float kPoseButton = 150;
inline constexpr float kPoseButtonGap = 20;
/// The strip at the bottom of the screen that the ad banner covers: no control lies in it.
inline constexpr float kAdBannerHeight = 170;
/// Centre of the pose buttons above the bottom edge: the row clear of the banner.
inline constexpr float kPoseRowY = kAdBannerHeight + 25 + kPoseButton / 2;
/// Centre of the shop's Back button below the screen's centre: clear of the banner.
inline constexpr float kShopBackY = -(1920.0f / 2 - kAdBannerHeight - 25 - kBigButtonHeight / 2);
inline constexpr int kTitleFont = 110;
inline constexpr int kButtonFont = 64;
inline constexpr int kLabelFont = 48;
inline constexpr Platform::Color kPanelShade{0, 0, 0, 0.35f};
inline constexpr Platform::Color kButtonColor{1.0f, 0.75f, 0.15f, 1};
/// The button that goes on: Play, Next, Retry.
inline constexpr Platform::Color kGoButtonColor{0.3f, 0.82f, 0.3f, 1};
inline constexpr Platform::Color kTextColor{1, 1, 1, 1};
inline constexpr Platform::Color kUnlitStar{0.3f, 0.3f, 0.3f, 0.6f};
/// The titles: the game's name, the shop's, the win caption; the lose panel's.
inline constexpr Platform::Color kTitleColor{1.0f, 0.84f, 0.2f, 1};
inline constexpr Platform::Color kLoseTitleColor{1.0f, 0.45f, 0.4f, 1};
/// The round icon buttons (sound, pause, the pose buttons), the owned poses' buy buttons, the
/// check marks, the padlocks of the poses for sale, the dark pill behind the cash, the card
/// behind a pose in the shop.
inline constexpr Platform::Color kIconButtonColor{0.2f, 0.6f, 1.0f, 1};
inline constexpr Platform::Color kOwnedColor{0.35f, 0.85f, 0.3f, 1};
inline constexpr Platform::Color kMarkColor{0.25f, 0.8f, 0.25f, 1};
inline constexpr Platform::Color kLockColor{0.45f, 0.48f, 0.6f, 1};
/// The badge under a pose button's number.
inline constexpr Platform::Color kBadgeColor{0.1f, 0.12f, 0.3f, 1};
inline constexpr Platform::Color kHudPillColor{0.1f, 0.12f, 0.3f, 0.75f};
inline constexpr Platform::Color kPoseCardColor{0.35f, 0.6f, 1.0f, 1};
/// The card behind the lose panel's words and the pause's.
inline constexpr Platform::Color kPanelCardColor{0.2f, 0.3f, 0.75f, 0.95f};
/// Health bars over the fight: the player's and the opponent's fill, the empty track.
inline constexpr Platform::Color kPlayerHealth{0.3f, 0.85f, 0.35f, 1};
inline constexpr Platform::Color kOpponentHealth{1.0f, 0.35f, 0.3f, 1};
inline constexpr Platform::Color kHealthTrack{0.1f, 0.12f, 0.3f, 0.85f};
inline constexpr float kHealthBarWidth = 400;
inline constexpr float kHealthBarHeight = 56;
/// Below the top row (pause, cash).
inline constexpr float kHealthBarY = -270;

// Ads -------------------------------------------------------------------------------------------
/// Side of the clear top-right corner that opens the mediation debug menu when held.
inline constexpr float kDebugCorner = 100;
inline constexpr float kDebugMenuHoldSeconds = 5;

}  // namespace GameTuning
