/*
 * Gathers compile-time constants and turns three of the layer names into bit masks. The constants
 * are built into each unit that uses them, so a change takes effect only after rebuilding those
 * units. The masks are instead worked out on each call from the current engine's layers.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace Vorn {

/// Tuning values shared by the framework's components (times in seconds), tags, layer and
/// scene names.
class GameValues {
public:
    static constexpr float emptyClipTreshold = 0.01f;
    static constexpr float clipUpdateRate = 0.1f;
    static constexpr float damageZoneDelay = 0.1f;
    static constexpr float updateUiTime = 1.0f;
    static constexpr float findTargetUpdateRate = 3.0f;
    static constexpr float pathUpdateRate = 0.5f;
    static constexpr float aimUpdateRate = 0.1f;
    static constexpr float oilUpdateRate = 1.0f;
    static constexpr float aimRange = 50.0f;
    static constexpr float bonusTime = 1.0f;
    static constexpr float snareAttackUpdateTime = 0.3f;
    static constexpr float shellSpawnYHeight = 2.0f;

    static constexpr std::string_view playerTag = "Player";
    static constexpr std::string_view enemyTag = "Enemy";
    // Has to equal a layer name known to the engine. With index 8 the mask is 1 << 8 = 256; an
    // unknown name gives index -1, and -1 & 31 = 31 sets only bit 31, so the mask is -2147483648
    // rather than 0.
    static constexpr std::string_view unitLayer = "Unit";
    static constexpr std::string_view obstacleLayer = "Obstacle";
    static constexpr std::string_view environmentLayer = "Environment";
    static constexpr std::string_view loadingSceneName = "LoadingScene";
    static constexpr std::string_view mainMenuName = "MainMenu";
    static constexpr std::string_view moveJoystickInputControllerName = "Move";
    static constexpr std::string_view shootJoystickInputControllerName = "Aim";
    // The closing underscore is part of the value here and in the next three names; the controller
    // names above have none.
    static constexpr std::string_view horMoveAxisName = "HorizontalMove_";
    static constexpr std::string_view vertMoveAxisName = "VerticalMove_";
    static constexpr std::string_view horShootAxisName = "HorizontalAim_";
    static constexpr std::string_view vertShootAxisName = "VerticalAim_";

    static constexpr int32_t defaultNumSkills = 3;
    static constexpr float delayBetweenShootAndReload = 10.0f;
    static constexpr float redTimeOnDamage = 0.5f;
    static constexpr float timeBeforeEndLevelWindow = 3.0f;
    static constexpr float delayBeforeDestructShellExplosion = 3.0f;
    static constexpr float delayBetweenCheckSecondTankLevelUp = 1.0f;
    // As a delay in seconds, 0.04 allows at most 1 / 0.04 = 25 steps a second.
    // zoneObserveUpdateTime has the same value but is a separate constant, so changing one leaves
    // the other.
    static constexpr float minDelayBetweenUnits = 0.04f;
    static constexpr float minDelayBetweenFrames = 0.01f;
    static constexpr float debugDelayForNetwork = 1.0f;
    static constexpr float meleeShootAutoInvokeDelay = 0.1f;
    static constexpr float zoneObserveUpdateTime = 0.04f;
    static constexpr float zeroLevel = 0.0f;
    static constexpr int32_t maxStars = 3;
    static constexpr int32_t mediumStars = 2;
    static constexpr int32_t lowStars = 1;

    /// Bit mask of the layer named unitLayer in the current engine's layers.
    static int32_t ReturnUnitLayerMask();
    /// Bit mask of the layer named obstacleLayer.
    static int32_t ReturnObstacleLayerMask();
    /// Bit mask of the layer named environmentLayer.
    static int32_t ReturnEnvironmentLayerMask();
};

}  // namespace Vorn
