/*
 * Moves a marker by its own velocity each frame, while a routine launches it after half a second
 * and a repeating call logs where it is.
 */
#include "content/demo_bouncer.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/scene/time.h"

using namespace Platform;

DemoBouncer::DemoBouncer() {
    BindOperation("Report", &DemoBouncer::Report);
}

void DemoBouncer::Start() {
    InvokeRepeating("Report", 1.0, 1.0);
    StartRoutine(Bounce());
}

void DemoBouncer::Update() {
    Vec3 p = GetTransform().Position();
    velocity_.y -= 9.81f * GetTime().DeltaTime();
    p += velocity_ * GetTime().DeltaTime();
    // The marker is put back on the ground and sent up at 6 whatever its falling speed was, so the
    // bounces do not die down.
    if (p.y < 0) {
        p.y = 0;
        velocity_.y = 6;
        ++bounces_;
    }
    GetTransform().SetPosition(p);
}

Routine DemoBouncer::Bounce() {
    co_await WaitSeconds(0.5);
    Log::Info("demo: " + Name() + " released");
    // Replaces the speed gathered while falling during the wait.
    velocity_ = {1, 6, 0};
}

void DemoBouncer::Report() {
    Vec3 p = GetTransform().Position();
    char line[160];
    std::snprintf(line, sizeof line, "demo: t=%.2f s %s at (%.2f, %.2f, %.2f), %d bounces",
                  GetTime().TimeSinceStart(), Name().c_str(), p.x, p.y, p.z, bounces_);
    Log::Info(line);
}
