#include "framework/components/event_hook_on_messenger_event.h"

#include "framework/messenger/messenger.h"
#include "platform/core/log.h"

namespace Vorn {

void EventHookOnMessengerEvent::Awake() {
    Messenger<>::AddListener<&EventHookOnMessengerEvent::OnEvent>(eventName, this);
}

void EventHookOnMessengerEvent::OnDestroy() {
    // A destruction cannot be refused: the messenger's refusal (the name was changed
    // meanwhile) is reported and the hook still goes.
    try {
        Messenger<>::RemoveListener<&EventHookOnMessengerEvent::OnEvent>(eventName, this);
    } catch (const MessengerInternal::ListenerException& e) {
        Platform::Log::Error(e.what());
    }
}

}  // namespace Vorn
