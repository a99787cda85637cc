#pragma once

#include <string_view>

namespace Platform {

/// The names under which tools report the clock's counters, one per accessor of Time.
namespace TimeCounters {
inline constexpr std::string_view renderedFrameCount = "Time.RenderedFrameCount";
inline constexpr std::string_view frameCount = "Time.FrameCount";
inline constexpr std::string_view deltaTime = "Time.DeltaTime";
inline constexpr std::string_view smoothDeltaTime = "Time.SmoothDeltaTime";
}  // namespace TimeCounters

}  // namespace Platform
