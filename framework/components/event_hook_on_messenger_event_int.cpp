#include "framework/components/event_hook_on_messenger_event_int.h"

#include "framework/messenger/messenger.h"
#include "platform/core/log.h"

namespace Vorn {

void EventHookOnMessengerEventInt::OnRecieveEvent(int arg) {
    if (arg == num) OnEvent();
}

void EventHookOnMessengerEventInt::Awake() {
    Messenger<int>::AddListener<&EventHookOnMessengerEventInt::OnRecieveEvent>(eventName, this);
}

void EventHookOnMessengerEventInt::OnDestroy() {
    // As for the hook without arguments: the refusal is reported, the hook still goes.
    try {
        Messenger<int>::RemoveListener<&EventHookOnMessengerEventInt::OnRecieveEvent>(eventName,
                                                                                      this);
    } catch (const MessengerInternal::ListenerException& e) {
        Platform::Log::Error(e.what());
    }
}

}  // namespace Vorn
