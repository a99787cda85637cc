#pragma once

#include "framework/components/event_hook_base.h"
#include "platform/animation/particle_system.h"

namespace Vorn {

/// Fires when the particle effect on its object reports that it has stopped.
class EventHookOnParticleSystemStopped : public EventHookBase,
                                         public Platform::IParticleStopListener {
public:
    void OnParticleSystemStopped() override;
};

}  // namespace Vorn
