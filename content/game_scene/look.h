#pragma once

// How the game scene looks, apart from what the rules use: the fighters' drawn shapes over their
// colliders, the trampolines' frames, the fight camera, the backdrops, the materials' colours,
// the effects and the UI's layout and colours. Nothing here reaches the simulation; the
// colliders, masses and the values the game decides by live in tuning.h. Distances in metres,
// angles in degrees, times in seconds, screen positions in pixels of the 1080 x 1920 screen.

#include "platform/core/color.h"
#include "platform/core/vec.h"

namespace GameLook {

// Fighters ---------------------------------------------------------------------------------------
// Drawn a little fuller than their colliders, so the body reads as one rounded, chunky toy on a
// phone; the limbs are capsules whose round ends sit on the joints, so no seam opens at a bend.
/// The torso: a capsule, flattened front to back.
inline constexpr float kTorsoWidth = 0.6f;
inline constexpr float kTorsoHeight = 0.86f;
inline constexpr float kTorsoDepth = 0.42f;
/// The pelvis: a squashed ball under the torso.
inline constexpr Platform::Vec3 kPelvisLook{0.5f, 0.3f, 0.36f};
/// The belt: a squashed ball round the waist, above the pelvis' centre.
inline constexpr Platform::Vec3 kBeltLook{0.56f, 0.12f, 0.41f};
inline constexpr float kBeltLift = 0.1f;
inline constexpr Platform::Color kBeltColor{0.12f, 0.12f, 0.16f, 1};
inline constexpr float kHeadLookRadius = 0.24f;
/// Balls on the shoulders that round the arms into the trunk.
inline constexpr float kShoulderBall = 0.22f;
/// Limb thickness (capsule diameters).
inline constexpr float kUpperArmLook = 0.17f;
inline constexpr float kForearmLook = 0.16f;
inline constexpr float kThighLook = 0.22f;
inline constexpr float kShinLook = 0.19f;
inline constexpr float kFistLookRadius = 0.135f;
/// The shoe: a capsule along the foot, toes forward.
inline constexpr float kShoeWidth = 0.18f;
inline constexpr float kShoeLength = 0.34f;
/// Dark eyes on the face, which looks along the fighter's +z; the ninja's hood shows white ones.
inline constexpr float kEyeSize = 0.085f;
inline constexpr float kEyeApart = 0.085f;
inline constexpr float kEyeLift = 0.04f;
inline constexpr Platform::Color kEyeWhite{1, 1, 1, 1};
inline constexpr Platform::Color kPupil{0.08f, 0.08f, 0.12f, 1};
/// The winner dances on its own bed, near the outer end, where the end screen's buttons leave it
/// in sight under the wide view; the dance model's root (its pelvis) stands this high over it.
inline constexpr float kDanceSpotX = -4.6f;
inline constexpr float kDanceSpotZ = -0.5f;
inline constexpr float kDancePelvisHeight = 1.1f;
/// The boxer's gloves (diameter over the fist's) and their white cuffs.
inline constexpr float kGloveScale = 2.7f;
inline constexpr Platform::Color kGloveCuff{0.96f, 0.96f, 0.96f, 1};
/// The ninja's hood over the head, and its band's knot tails.
inline constexpr float kHoodScale = 1.1f;

// Trampolines ------------------------------------------------------------------------------------
// The mat takes the game's bed colour; the pads are striped in colours of neither fighter.
inline constexpr Platform::Color kPadColor{0.58f, 0.3f, 0.92f, 1};
inline constexpr Platform::Color kPadStripe{1.0f, 0.86f, 0.2f, 1};
inline constexpr Platform::Color kSpringColor{0.82f, 0.84f, 0.9f, 1};
inline constexpr Platform::Color kLegColor{0.3f, 0.32f, 0.4f, 1};
/// The padded rim around the mat (tube diameter) and the springs between rim and mat.
inline constexpr float kPadThickness = 0.34f;
inline constexpr int kSpringsPerSide = 4;
inline constexpr float kLegHeight = 1.6f;
inline constexpr float kLegThickness = 0.16f;

// Backdrops --------------------------------------------------------------------------------------
/// The ground reaches far past the fog on every side, so no window shape shows its edge.
inline constexpr float kGroundSize = 900.0f;
/// Each backdrop's colours beyond those the game sets: far hills, near hills, clouds.
struct BackdropLook {
    Platform::Color farHills;
    Platform::Color nearHills;
    Platform::Color clouds;
    Platform::Color accent;  // sun, moon, lanterns
};
inline constexpr BackdropLook kBackdrops[] = {
    // Dojo: green hills under a bright day, a warm sun.
    {{0.45f, 0.62f, 0.5f, 1}, {0.36f, 0.6f, 0.3f, 1}, {1, 1, 1, 1}, {1.0f, 0.9f, 0.45f, 1}},
    // Beach: a blue sea and far dunes, palms in the props' green.
    {{0.2f, 0.55f, 0.85f, 1}, {0.92f, 0.8f, 0.5f, 1}, {1, 1, 1, 1}, {1.0f, 0.95f, 0.6f, 1}},
    // Night: dark hills, a pale moon, lit windows.
    {{0.12f, 0.13f, 0.28f, 1},
     {0.08f, 0.09f, 0.18f, 1},
     {0.3f, 0.32f, 0.5f, 1},
     {0.95f, 0.95f, 0.85f, 1}},
};

/// The dojo's stage under the beds: a wooden deck (across, depth; its centre's z), a field of
/// straw mats on it with dark seams.
inline constexpr Platform::Vec3 kDojoDeck{17.0f, 0, 10.0f};
inline constexpr float kDojoDeckZ = -1.0f;
inline constexpr float kDojoDeckHeight = 0.08f;
inline constexpr Platform::Color kDojoWood{0.56f, 0.36f, 0.2f, 1};
inline constexpr Platform::Color kDojoMat{0.88f, 0.84f, 0.55f, 1};
inline constexpr Platform::Color kDojoSeam{0.42f, 0.36f, 0.2f, 1};
/// The night town's street in front of the houses, behind the arena's pavement.
inline constexpr float kNightRoadZ = 11.0f;
inline constexpr float kNightRoadWidth = 5.0f;
inline constexpr float kNightRoadLength = 160.0f;
inline constexpr Platform::Color kNightRoad{0.12f, 0.12f, 0.16f, 1};
inline constexpr Platform::Color kNightRoadLine{0.85f, 0.8f, 0.5f, 1};

// Camera -----------------------------------------------------------------------------------------
/// In the fight the camera looks down a little at the pair from in front and to the player's
/// side: the gap between the fighters foreshortens, so they fill more of the portrait screen,
/// and the player's fighter, nearer, shows its face.
inline constexpr float kFightPitch = 7.0f;
inline constexpr float kFightYaw = 38.0f;
/// Margin around the framed bodies: world units beyond each body's extreme parts.
inline constexpr float kFramePadding = 0.25f;
/// The frame takes in where each part will be this far ahead, at its speed now, up to the
/// fastest a body flies (beyond is a jump, not a flight).
inline constexpr float kLeadSeconds = 0.15f;
inline constexpr float kLeadMaxSpeed = 40.0f;
/// Nearest and farthest fight distance (the nearest keeps a lone fighter a third of the screen).
inline constexpr float kFightMinDistance = 6.0f;
inline constexpr float kFightMaxDistance = 19.0f;
/// Room kept over the dancing winner's parts, so the win caption stays clear of its head.
inline constexpr float kHeroHeadroom = 1.6f;
/// The view's centre never drops so low that the ground fills the frame.
inline constexpr float kFightMinCentreY = -0.5f;
/// Smoothing times of the following (fight) and of a change of view (menus to fight and back).
inline constexpr float kFollowSeconds = 0.18f;
/// Smoothing times of the distance: out fast, so a blow's recoil stays in the frame, in gently.
inline constexpr float kZoomOutSeconds = 0.1f;
inline constexpr float kZoomInSeconds = 0.45f;
inline constexpr float kViewChangeSeconds = 0.6f;
/// The menu's view (main menu and shop): the pair where a fight starts and their beds, seen a
/// little from the player's side, so the gap between them foreshortens and the fighters show
/// large in the band between the title block and the Play button.
inline constexpr float kMenuPitch = 5.0f;
inline constexpr float kMenuYaw = 30.0f;
inline constexpr float kMenuTopShare = 0.4f;
inline constexpr float kMenuBottomShare = 0.45f;
inline constexpr float kMenuPadding = 0.2f;
/// A fighter's extent about its root where a fight starts: across, below and above.
inline constexpr float kMenuFighterHalfWidth = 0.5f;
inline constexpr float kMenuFighterBelow = 1.1f;
inline constexpr float kMenuFighterAbove = 1.0f;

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
/// The titles: the game's name, the shop's, the win caption.
inline constexpr Platform::Color kTitleColor{1.0f, 0.84f, 0.2f, 1};
/// The lose panel's title.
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
/// The card behind the lose panel's words.
inline constexpr Platform::Color kPanelCardColor{0.2f, 0.3f, 0.75f, 0.95f};
/// Health bars over the fight: the player's and the opponent's fill, the empty track.
inline constexpr Platform::Color kPlayerHealth{0.3f, 0.85f, 0.35f, 1};
inline constexpr Platform::Color kOpponentHealth{1.0f, 0.35f, 0.3f, 1};
inline constexpr Platform::Color kHealthTrack{0.1f, 0.12f, 0.3f, 0.85f};
inline constexpr float kHealthBarWidth = 400;
inline constexpr float kHealthBarHeight = 56;
/// Below the top row (pause, cash).
inline constexpr float kHealthBarY = -270;

}  // namespace GameLook
