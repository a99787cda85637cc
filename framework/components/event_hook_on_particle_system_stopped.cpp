/*
 * Forwards the effect's stop report to OnEvent, which drops it while the hook is inactive.
 */
#include "framework/components/event_hook_on_particle_system_stopped.h"

namespace Vorn {

void EventHookOnParticleSystemStopped::OnParticleSystemStopped() {
    OnEvent();
}

}  // namespace Vorn
