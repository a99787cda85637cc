#pragma once

// Orchard: trees drop apples, a basket runs under them. Apples come from the framework's pool,
// catches and misses travel on the messenger, and the harvest ends on the menu's results window.

#include <string>

#include "framework/pool/pool_manager.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"

namespace Orchard {

inline constexpr std::string_view kCaught = "APPLE_CAUGHT";
inline constexpr std::string_view kMissed = "APPLE_MISSED";
inline constexpr std::string_view kHarvestOver = "HARVEST_OVER";

/// Falls from where it is dropped; at the ground it reports a catch when the basket is below,
/// else a miss, and goes back to the pool.
class Apple : public Platform::Component {
public:
    Platform::Handle<Platform::SceneObject> basket;
    float speed = 0;

protected:
    void OnEnable() override { speed = 0; }
    void Update() override;
};

/// Drops `count` apples from the pool, one every `interval` seconds, at a random x of its
/// crown, then broadcasts the end of the harvest.
class Tree : public Platform::Component {
public:
    Platform::Handle<Platform::SceneObject> appleTemplate;
    float crownHalfWidth = 1;
    float interval = 1;
    int count = 4;
    int dropped = 0;

protected:
    void Update() override;

private:
    double next_ = 0;
};

/// Walks along x towards `targetX` at `speed`: a base that games derive their walkers from.
class Walker : public Platform::Component {
public:
    float targetX = 0;
    float speed = 3;

protected:
    void Update() override;
};

/// The basket: picks the lowest falling apple as its target, then walks as any walker does by
/// calling its base's Update.
class Basket : public Walker {
protected:
    void Update() override;
};

/// Counts the messenger's catches and misses; opens the results window when every tree is done
/// and no apple is left in the air.
class Scoreboard : public Platform::Component {
public:
    int trees = 0;
    int caught = 0;
    int missed = 0;
    int treesDone = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Caught(int points);
    void Missed(int points);
    void TreeDone(int dropped);
    void MaybeOver();
    int dropped_ = 0;
};

/// Builds the orchard: three trees, a basket, the pool, the scoreboard and a menu with the
/// windows "Play" (the start window) and "Results".
void Build(Platform::Engine& engine);

}  // namespace Orchard
