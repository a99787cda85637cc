#pragma once

#include "framework/messenger/messenger_broadcast_base.h"
#include "platform/core/object.h"
#include "platform/scene/scene_object.h"

namespace Vorn {

/// Broadcasts `eventName` with `packageSceneObject` through Messenger<SceneObject*> (null
/// when the object is absent or destroyed). Listeners must not keep the pointer past the call.
class MessengerBroadcastSceneObject : public MessengerBroadcastBase {
public:
    Platform::Handle<Platform::SceneObject> packageSceneObject;

protected:
    void Broadcast() override;
};

}  // namespace Vorn
