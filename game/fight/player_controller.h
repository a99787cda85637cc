#pragma once

#include "platform/core/object.h"
#include "platform/scene/component.h"

/// A leftover key poller: reads Space and A every frame and acts on neither.
class PlayerController : public Platform::Component {
public:
    /// A pose of single angles beside references to the joints they were meant for.
    struct positionsPlayer {
        float LS = 110, RS = -60, LA = 0, RA = 90, LL = 0, RL = 0, LDL = 0, RDL = 0;
        Platform::Handle<Platform::SceneObject> LSJ, RSJ, LAJ, RAJ, LLJ, RLJ, LDLJ, RDLJ;
    };

    positionsPlayer pose;

protected:
    void Update() override;
};
