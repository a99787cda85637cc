#pragma once

#include <string>
#include <utility>

#include "framework/messenger/messenger.h"
#include "framework/messenger/messenger_internal.h"
#include "platform/core/log.h"
#include "platform/scene/component.h"

namespace Vorn {

/// A component that listens to `fieldEventName` on Messenger<T> from its creation to its
/// destruction and hands every value received to OnFieldChanged.
template <class T>
class FieldTransmitterBase : public Platform::Component {
public:
    /// Takes effect at the next registration or removal: changing it while registered does not
    /// move the registration, and the destruction then removes from the new name.
    void SetFieldEventName(std::string name) { fieldEventName = std::move(name); }
    /// Called with every value broadcast under `fieldEventName`.
    virtual void OnFieldChanged(T value) = 0;

    /// The event listened to; set with the scene content.
    std::string fieldEventName;

protected:
    void Awake() override {
        Messenger<T>::template AddListener<&FieldTransmitterBase::OnFieldChanged>(fieldEventName,
                                                                                  this);
    }
    void OnDestroy() override {
        // The messenger refuses a removal from a name without this listener; a destruction
        // cannot be refused, so the refusal is reported and the object still goes.
        try {
            Messenger<T>::template RemoveListener<&FieldTransmitterBase::OnFieldChanged>(
                fieldEventName, this);
        } catch (const MessengerInternal::ListenerException& e) {
            Platform::Log::Error(e.what());
        }
    }
};

}  // namespace Vorn
