#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

/// The for-sale look of a shop item beyond its button's sprite: a padlock on the pose's icon, so
/// a locked pose reads as locked at a glance, and the price right of the coin the button
/// draws; an owned pose's caption sits in the middle of its button. It follows what the shop
/// shows and only reads the images.
class LockMarks : public Platform::Component {
public:
    /// The buy buttons' images, their padlocks and captions, index for index.
    std::vector<Platform::Handle<Platform::Image>> images;
    std::vector<Platform::Handle<Platform::SceneObject>> locks;
    std::vector<Platform::Handle<Platform::RectTransform>> captions;
    /// How far right of the button's middle a price sits, clear of the coin.
    float priceShift = 0;
    /// The sprite of a pose for sale.
    std::string lockedSprite;

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};
