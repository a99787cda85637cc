#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

/// Shows exactly one of a window's alternative panels (its modes, such as tabs), and returns to
/// the default mode when deactivated unless told not to.
class WindowModeController : public Platform::Component {
public:
    /// Index of the mode shown at start and on reset.
    int defaultMode = 0;
    /// The mode panels.
    std::vector<Platform::Handle<Platform::SceneObject>> windowModesGo;
    /// Whether deactivation returns to the default mode, so the window reopens on it.
    bool isNeedResetToDefaultModeOnDisable = true;

    /// Hides the current panel and shows the one at `index` (the current one is hidden and
    /// shown again). An index outside windowModesGo is an error and changes nothing.
    void ChangeCurrentMode(int index);
    /// ChangeCurrentMode(defaultMode).
    void SetDefaultWindowMode();
    /// The index of the panel shown now.
    int CurrentModeInd() const { return currentModeInd; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    bool InRange(int index) const;
    void SetPanelActive(int index, bool active);

    int currentModeInd = 0;
};
