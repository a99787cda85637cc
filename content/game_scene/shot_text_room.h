#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/world_text.h"

/// Keeps the damage numbers inside the play area: every frame the room they may take ends
/// below the lowest shown row at the screen's top (pause, cash, health bars, level, the win
/// caption) and above the highest at its bottom (the pose buttons), at any window shape.
/// It only sets how the numbers are drawn, so with no renderer attached it waits.
class ShotTextRoom : public Platform::Component {
public:
    std::vector<Platform::Handle<Platform::WorldText>> texts;
    std::vector<Platform::Handle<Platform::RectTransform>> above;
    std::vector<Platform::Handle<Platform::RectTransform>> below;
    /// The least room kept at the bottom (the ad banner's strip) and the gap to each row.
    float floor = 0;
    float margin = 20;
    /// The tallest number, as a share of the room.
    float maxShare = 0.3f;

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override;

private:
    void Apply();
};
