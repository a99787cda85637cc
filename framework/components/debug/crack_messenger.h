#pragma once

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Vorn {

/// A test of how the messenger handles a failing listener: it listens to "CRACK_MESSENGER"
/// from its creation to its destruction, and Crack fails on purpose. Broadcasting the event
/// shows the messenger's report, and that the other listeners still run.
class CrackMessenger : public Platform::Component {
public:
    /// Normally left unset.
    Platform::Handle<Platform::SceneObject> nullField;
    Platform::Handle<CrackMessenger> _float;

    /// Schedules the destruction of nullField, logs its placement and stores _float into it
    /// as a scene object: it throws while nullField is unset, and while _float is set.
    void Crack();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Vorn
