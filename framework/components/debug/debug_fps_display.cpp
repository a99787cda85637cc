#include "framework/components/debug/debug_fps_display.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "framework/core/number_format.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/ui/gui_system.h"

namespace Vorn::DebugTool {

namespace {

// Truncates towards zero; beyond the int range (a sample of almost no time) it saturates
// instead of being undefined.
int TruncToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

DebugFPSDisplay::DebugFPSDisplay() {
    BindOperation("UpdateValues", &DebugFPSDisplay::UpdateValues);
}

void DebugFPSDisplay::Awake() {
    // The GUI pass runs only once the facility exists.
    GetEngine().System<Platform::GuiSystem>();
    deltaTimes.assign(kSamples, 1.0f);
    InvokeRepeating("UpdateValues", 0, updateValuesTime);
    const float screenWidth = static_cast<float>(GetEngine().System<Platform::Screen>().Width());
    windowRect = {screenWidth - windowRectSize.x, 0, windowRectSize.x, windowRectSize.y};
}

void DebugFPSDisplay::OnGUI() {
    if (!Visible) return;
    auto& gui = GetEngine().System<Platform::GuiSystem>();
    windowRect = gui.Window(
        WindowId, windowRect, [this](int id) { FPSWindow(id); }, "FPS Display");
}

void DebugFPSDisplay::FPSWindow(int) {
    auto& gui = GetEngine().System<Platform::GuiSystem>();
    UpdateDeltaTimes();
    const Platform::GuiStyle style{.fontSize = 70};
    gui.Label(FPSText(), style);
    gui.Label(TimeText(), style);
    Visible = gui.Toggle(Visible, visibleToogleName);
    // The window grows to hold its lines, as a layout window does; a change shrinks it back
    // to be fitted again.
    windowRect.height = std::max(windowRect.height, gui.FittingHeight());
    if (gui.Changed()) windowRect.height = 100;
    gui.DragWindow();
}

void DebugFPSDisplay::UpdateDeltaTimes() {
    if (!deltaTimes.empty()) deltaTimes.erase(deltaTimes.begin());
    deltaTimes.push_back(GetTime().DeltaTime());
}

void DebugFPSDisplay::UpdateValues() {
    if (!Visible) return;
    averageFPS = GetAverageFPS();
    fpsVariation = GetFPSVariation();
}

int DebugFPSDisplay::GetAverageFPS() const {
    // Summed in double, divided in float: ten samples of 1/60 s (as floats) then read 60.
    double sum = 0;
    for (float t : deltaTimes)
        sum += t;
    const float total = static_cast<float>(sum);
    // After a pause every sample may be of no time.
    if (!(total > 0)) return 0;
    return TruncToInt(static_cast<float>(deltaTimes.size()) / total);
}

int DebugFPSDisplay::GetFPSVariation() const {
    const long long average = GetAverageFPS();
    long long largest = 0;
    for (float t : deltaTimes) {
        if (!(t > 0)) continue;
        const long long rate = TruncToInt(1.0f / t);
        largest = std::max(largest, std::llabs(average - rate));
    }
    return largest > INT_MAX ? INT_MAX : static_cast<int>(largest);
}

std::string DebugFPSDisplay::FPSText() const {
    return "FPS:" + std::to_string(averageFPS) + " +/-" + std::to_string(fpsVariation);
}

std::string DebugFPSDisplay::TimeText() const {
    return "Time:" + FormatNumber(1000.0f / static_cast<float>(averageFPS), "#.##") + "ms";
}

}  // namespace Vorn::DebugTool
