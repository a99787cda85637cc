#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

/// Skin progression: "upskin" 0 … 200 in steps of 10 per win; the first full bar gives the boxer
/// look, the second the ninja look. Also advances "lvl" after a win.
class SkinUp : public Platform::Component {
public:
    /// The first bar (0 … 100) and the second (100 … 200 shown as 0 … 100).
    Platform::Handle<Platform::Slider> skinup;
    Platform::Handle<Platform::Slider> skinup2;
    /// The current bar's percentage.
    Platform::Handle<Platform::Text> text;
    std::vector<Platform::Handle<Platform::SceneObject>> boxer;
    std::vector<Platform::Handle<Platform::SceneObject>> ninja;
    /// The level caption.
    Platform::Handle<Platform::Text> completeT;
    /// Turns black with the ninja look.
    Platform::MaterialRef mat;
    /// State: the ninja look is set up.
    bool isNinjaSkin = false;
    /// Confetti shown when a bar fills.
    Platform::Handle<Platform::SceneObject> conf;

    /// Brings the display and the look in line with "upskin".
    void checkSkin();
    /// The win step: "lvl" + 1 and, below 200, "upskin" + 10.
    void up();

protected:
    void Update() override;
};
