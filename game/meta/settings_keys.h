#pragma once

#include <string>
#include <string_view>

/// The game's saved settings: every key of the settings store, spelled here once. All hold
/// integers; a missing key reads 0.
namespace SettingsKeys {

/// The level counter (the opponent's hit points are 10 + "lvl").
inline constexpr std::string_view kLevel = "lvl";
/// 2 once the first session has run.
inline constexpr std::string_view kFirstStart = "firststart";
inline constexpr std::string_view kSessionCount = "sessionCount";
inline constexpr std::string_view kCash = "Cash";
/// Progress towards the alternative looks of the player's fighter.
inline constexpr std::string_view kSkinProgress = "upskin";
/// The sound mute switch (1 muted) and the audio switch (1 on).
inline constexpr std::string_view kMute = "Mute";
inline constexpr std::string_view kSound = "Sound";
/// Fights since the last interstitial.
inline constexpr std::string_view kAdCount = "adcount";
/// The number of poses, each with its key "pos0" ... "pos5".
inline constexpr int kPoseCount = 6;
inline constexpr std::string_view kPosePrefix = "pos";

/// The ownership key of pose `index`: "pos" followed by the index.
inline std::string Pose(int index) {
    return std::string(kPosePrefix) + std::to_string(index);
}

}  // namespace SettingsKeys
