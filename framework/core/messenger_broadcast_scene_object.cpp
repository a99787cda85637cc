/*
 * Resolves the handle anew at each send and passes a raw pointer, so listeners must accept null.
 */
#include "framework/core/messenger_broadcast_scene_object.h"

#include "framework/core/messenger.h"

namespace Vorn {

void MessengerBroadcastSceneObject::Broadcast() {
    Messenger<Platform::SceneObject*>::Broadcast(eventName, packageSceneObject.Get(),
                                                 messengerMode);
}

}  // namespace Vorn
