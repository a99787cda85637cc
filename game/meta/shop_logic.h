#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class Score;

/// Shows and sells the six poses. Ownership is "pos0" … "pos5" = 2 in the settings store; the
/// price of a pose is read back from its label ("100$" … "1000$").
class ShopLogic : public Platform::Component {
public:
    // Indexed by pose 0 … 5.
    std::vector<Platform::Handle<Platform::Text>> buyTexts;
    std::vector<Platform::Handle<Platform::Image>> buyImage;
    std::vector<Platform::Handle<Platform::SceneObject>> posButtons;
    std::vector<Platform::Handle<Platform::Image>> posIcons;
    /// [0] the look of a pose for sale, [1] of an owned pose.
    std::vector<std::string> butSprites;
    Platform::Handle<Score> sc;

    /// Refreshes all six poses from the stored keys.
    void checkBuyes();
    /// Buys pose `id` when it is not owned and the cash covers its price; flushes the store.
    void buy(int id);

    /// Whether pose `pose` (0 … 5) is owned, by the current settings store.
    static bool Owns(int pose);
    /// How many of the six poses are owned.
    static int OwnedPoses();
    /// The price pose `pose` is for sale at, read from its label as `buy` reads it; -1 when it
    /// is owned or its label holds no price.
    int Price(int pose) const;
};
