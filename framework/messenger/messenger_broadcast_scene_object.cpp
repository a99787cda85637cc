/*
 * Resolves the object handle at the moment of sending, so listeners receive a plain pointer or
 * null.
 */
#include "framework/messenger/messenger_broadcast_scene_object.h"

#include "framework/messenger/messenger.h"

namespace Vorn {

void MessengerBroadcastSceneObject::Broadcast() {
    Messenger<Platform::SceneObject*>::Broadcast(eventName, packageSceneObject.Get(),
                                                 messengerMode);
}

}  // namespace Vorn
