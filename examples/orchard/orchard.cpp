/*
 * Plays a small harvest with pooled apples, a chasing basket and a scoreboard that hears of
 * everything by messenger. Trees take apples from the pool, and each apple falls, reports a catch
 * or a miss as it lands and goes back. A tree reports its total with its last drop. The scoreboard
 * compares these totals with the landings and opens the results window when they agree. Build
 * wires it all up, making each object before those that refer to it.
 */
#include "orchard.h"

#include <cmath>
#include <limits>
#include <string>

#include "framework/catalogues/ui_events.h"
#include "framework/messenger/messenger.h"
#include "framework/ui/simple_manage_window.h"
#include "framework/ui/window.h"
#include "framework/ui/window_controller.h"
#include "platform/scene/time.h"

namespace Orchard {

using Platform::Engine;
using Platform::SceneObject;
using Platform::Vec3;
using Vorn::Messenger;
using Vorn::MessengerMode;

namespace {
constexpr float kGravity = 9.81f;
constexpr float kBasketHalfWidth = 0.6f;
}  // namespace

void Apple::Update() {
    const float dt = static_cast<float>(GetTime().DeltaTime());
    // Speed is raised before the move uses it: after one frame of 1/60 s it is 0.1635, and the
    // apple has fallen about 0.0027.
    speed += kGravity * dt;
    Vec3 p = GetTransform().Position();
    p.y -= speed * dt;
    if (p.y > 0) {
        GetTransform().SetPosition(p);
        return;
    }
    const SceneObject* b = basket.Get();
    // Only x counts, up to 0.6 to either side: a basket at 1 catches an apple at 1.5 but not one
    // at 1.7. If the basket is gone, the apple is a miss.
    const bool caught = b && std::abs(b->GetTransform().Position().x - p.x) <= kBasketHalfWidth;
    Messenger<int>::Broadcast(caught ? kCaught : kMissed, 1);
    if (Vorn::PoolManager* pool = Vorn::PoolManager::instance.Get()) pool->Destroy(GetObject());
}

void Tree::Update() {
    if (dropped >= count || GetTime().TimeSinceStart() < next_) return;
    // `next_` starts at 0, so the first apple drops at the first update. The wait is set before
    // the checks below, so a tree without a pool or template tries again only after a full
    // interval, and `dropped` stays as it was.
    next_ = GetTime().TimeSinceStart() + interval;
    Vorn::PoolManager* pool = Vorn::PoolManager::instance.Get();
    const SceneObject* apple = appleTemplate.Get();
    if (!pool || !apple) return;
    const Vec3 crown = GetTransform().Position();
    const float x = crown.x + GetEngine().GetRandom().Range(-crownHalfWidth, crownHalfWidth);
    pool->Instantiate(*apple, {x, crown.y, 0}, Platform::Quat::Identity());
    // Reached once per tree, because the guard at the top stops it from then on.
    if (++dropped == count) Messenger<int>::Broadcast(kHarvestOver, dropped);
}

void Walker::Update() {
    Vec3 p = GetTransform().Position();
    const float step = speed * static_cast<float>(GetTime().DeltaTime());
    const float gap = targetX - p.x;
    // The last step covers just the gap, so the walker never overshoots: with a step of 0.1, a gap
    // of -2 moves it by -0.1 and a gap of 0.05 by 0.05.
    p.x += std::abs(gap) <= step ? gap : std::copysign(step, gap);
    GetTransform().SetPosition(p);
}

void Basket::Update() {
    // When no apple is found, `targetX` keeps its last value and the basket walks on to that spot.
    float lowest = std::numeric_limits<float>::max();
    for (Apple* apple : GetEngine().FindObjectsOfType<Apple>()) {
        const Vec3 p = apple->GetTransform().Position();
        if (p.y < lowest) {
            lowest = p.y;
            targetX = p.x;
        }
    }
    Walker::Update();
}

void Scoreboard::Awake() {
    Messenger<int>::AddListener(kCaught, this, &Scoreboard::Caught);
    Messenger<int>::AddListener(kMissed, this, &Scoreboard::Missed);
    Messenger<int>::AddListener(kHarvestOver, this, &Scoreboard::TreeDone);
}

void Scoreboard::OnDestroy() {
    Messenger<int>::RemoveListener(kCaught, this, &Scoreboard::Caught);
    Messenger<int>::RemoveListener(kMissed, this, &Scoreboard::Missed);
    Messenger<int>::RemoveListener(kHarvestOver, this, &Scoreboard::TreeDone);
}

void Scoreboard::Caught(int points) {
    caught += points;
    MaybeOver();
}

void Scoreboard::Missed(int points) {
    missed += points;
    MaybeOver();
}

void Scoreboard::TreeDone(int dropped) {
    ++treesDone;
    dropped_ += dropped;
    MaybeOver();
}

void Scoreboard::MaybeOver() {
    // `dropped_` is complete only when all trees have reported, so both tests are needed. With
    // three trees of four apples, the window waits for the twelfth landing. All three handlers
    // ask, since a landing or a tree's report may come last.
    if (treesDone == trees && caught + missed == dropped_)
        Messenger<std::string>::Broadcast(Vorn::UIEvents::OPEN_WINDOW, std::string("Results"));
}

void Build(Engine& engine) {
    Engine::BuildScope scope(engine);
    engine.CreateObject("Pool").AddComponent<Vorn::PoolManager>();

    // The menu: windows three levels below their controller.
    SceneObject& menu = engine.CreateObject("Menu");
    menu.AddComponent<Vorn::UI::SimpleManageWindow>();
    menu.AddComponentWith<Vorn::UI::WindowController>(
        [](Vorn::UI::WindowController& c) { c.startWindowName = "Play"; });
    SceneObject& canvas = engine.CreateObject("Canvas", &menu);
    SceneObject& windows = engine.CreateObject("Windows", &canvas);
    for (const char* name : {"Play", "Results"})
        engine.CreateObject(name, &windows)
            .AddComponentWith<Vorn::UI::Window>([&](Vorn::UI::Window& w) { w.windowName = name; });

    SceneObject& basket = engine.CreateObject("Basket");
    basket.AddComponentWith<Basket>([](Basket& b) { b.speed = 6; });

    SceneObject& apple = engine.CreateTemplate("Apple");
    apple.AddComponentWith<Apple>([&](Apple& a) { a.basket = &basket; });

    const float xs[] = {-3, 0, 3};
    for (float x : xs) {
        SceneObject& tree = engine.CreateObject("Tree");
        tree.GetTransform().SetPosition({x, 4, 0});
        tree.AddComponentWith<Tree>([&](Tree& t) {
            t.appleTemplate = &apple;
            // Gives intervals of 1.2, 1.5 and 1.8 s from left to right, so that after the first
            // drop the trees fall out of step.
            t.interval = 1.5f + x / 10;
        });
    }
    engine.CreateObject("Scoreboard").AddComponentWith<Scoreboard>([&](Scoreboard& s) {
        s.trees = static_cast<int>(std::size(xs));
    });
}

}  // namespace Orchard
