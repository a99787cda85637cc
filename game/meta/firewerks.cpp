#include "game/meta/firewerks.h"

#include "framework/pool/pc.h"
#include "platform/scene/engine.h"

using namespace Platform;

void Firewerks::Start() {
    StartRoutine(FirewerksGen());
}

Routine Firewerks::FirewerksGen() {
    // One routine loops where each run would start the next: the same firework every 0.05 s.
    for (;;) {
        if (cam && fireTemplate) {
            const float h = cam->ScreenToWorldPoint({0, 0, 0}).y;
            Random& random = GetEngine().GetRandom();
            const float x = random.Range(-2 * h, h);
            const float y = random.Range(h, -2 * h);
            // From the pool: a spent firework comes back for the next (the template's scale
            // is never changed).
            PC::Spawn(*fireTemplate, {x, y, -5}, Quat::Identity());
        }
        co_await WaitSeconds(0.05);
    }
}
