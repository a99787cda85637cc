#pragma once

#include <vector>

#include "game/meta/shop_logic.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

/// What a tap on a buy button says, after the shop has decided: a pose bought is revealed with
/// a burst over its icon and the purchase's chime; a pose the player cannot afford shakes its
/// button and plays the refused buzz; an owned pose says nothing more. It only reads the shop.
class ShopFeel : public Platform::Component {
public:
    Platform::Handle<ShopLogic> shop;
    /// Index for index with the shop's poses.
    std::vector<Platform::Handle<Platform::RectTransform>> buttons;
    /// Where a pose's burst is centred, in the burst's parent.
    std::vector<Platform::Vec2> iconCentres;
    Platform::Handle<Platform::Image> burst;
    Platform::Handle<Platform::AudioSource> purchase, refused, reveal;
    float shakeSeconds = 0.4f, shakePixels = 22;
    float burstSeconds = 0.5f, burstFrom = 160, burstTo = 460;

    /// Bound to a buy button's click after the shop's own.
    void Tapped(int index);
    /// The index of the button shaking, or -1.
    int Shaking() const;

protected:
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool Owned(size_t index) const;

    bool started_ = false;
    std::vector<bool> owned_;
    std::vector<Platform::Vec2> rest_;
    int shaking_ = -1;
    double shakeStart_ = -1, burstStart_ = -1;
};
