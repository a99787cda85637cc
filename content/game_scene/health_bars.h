#pragma once

#include <array>

#include "game/fight/base_character.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

/// The fighters' hit points as bars over the fight, with the level between them. A bar is
/// full at the hit points a fighter had when its fight began (the opponent has more on later
/// levels) and shrinks from its outer end towards the middle. It only reads the fighters.
class HealthBars : public Platform::Component {
public:
    /// The player's and the opponent's, index for index with `fills` and `numbers`.
    std::array<Platform::Handle<BaseCharacter>, 2> fighters;
    std::array<Platform::Handle<Platform::RectTransform>, 2> fills;
    std::array<Platform::Handle<Platform::Text>, 2> numbers;
    Platform::Handle<Platform::Text> level;
    /// The width of a full bar.
    float width = 400;

protected:
    // Filled as the panel is shown, so that its first drawn frame is complete.
    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    void Refresh();
    std::array<int, 2> full_{0, 0};
    std::array<int, 2> last_{-1, -1};
    int shownLevel_ = -1;
};
