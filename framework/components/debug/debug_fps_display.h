#pragma once

#include <string>
#include <vector>

#include "platform/core/rect.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace Vorn::DebugTool {

/// An on-screen frame-rate window in the top-right corner: "FPS:<average> +/-<variation>" and
/// "Time:<ms per frame>ms" over the last ten frame times, recomputed every updateValuesTime
/// scaled seconds (standing still at time scale 0), with a toggle that hides it. Once hidden
/// it is no longer drawn, so it cannot be shown again from the screen; hidden, it neither
/// samples nor recomputes.
class DebugFPSDisplay : public Platform::Component {
public:
    static constexpr int kSamples = 10;

    /// Scaled seconds between recomputations; read once, on creation.
    float updateValuesTime = 0.5f;
    Platform::Vec2 windowRectSize{120, 100};
    bool Visible = true;
    int WindowId = 201;
    /// The last frame times in scaled seconds, oldest first; ten of 1.0 on creation.
    std::vector<float> deltaTimes;
    /// GUI pixels (top-left origin).
    Platform::Rect windowRect;
    int averageFPS = 0;
    int fpsVariation = 0;
    std::string visibleToogleName = "Is Visible";

    DebugFPSDisplay();

    /// Samples over their summed length (in float, as ten samples of 1/60 s read 60),
    /// truncated; 0 while the samples sum to no time.
    int GetAverageFPS() const;
    /// The largest distance of a sample's own rate from the average; samples of no length
    /// are left out.
    int GetFPSVariation() const;

    /// The two lines of the window, as drawn.
    std::string FPSText() const;
    std::string TimeText() const;

protected:
    void Awake() override;
    void OnGUI() override;

private:
    void FPSWindow(int windowId);
    void UpdateDeltaTimes();
    /// Scheduled by name ("UpdateValues").
    void UpdateValues();
};

}  // namespace Vorn::DebugTool
