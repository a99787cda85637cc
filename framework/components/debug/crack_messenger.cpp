/*
 * Registers Crack for one argument-less messenger event on creation and removes it under the same
 * name on destruction; a broadcast in between runs Crack, which returns normally only with
 * nullField set and _float unset.
 */
#include "framework/components/debug/crack_messenger.h"

#include "framework/core/text_form.h"
#include "framework/core/vorn_exception.h"
#include "framework/messenger/messenger.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Vorn {

namespace {
constexpr std::string_view kEvent = "CRACK_MESSENGER";
}  // namespace

void CrackMessenger::Awake() {
    Messenger<>::AddListener<&CrackMessenger::Crack>(kEvent, this);
}

void CrackMessenger::OnDestroy() {
    // A ListenerException is logged here, so it does not leave the destruction callback.
    try {
        Messenger<>::RemoveListener<&CrackMessenger::Crack>(kEvent, this);
    } catch (const MessengerInternal::ListenerException& e) {
        Platform::Log::Error(e.what());
    }
}

void CrackMessenger::Crack() {
    Platform::SceneObject* target = nullField.Get();
    // Destroy only schedules the removal, so the position can still be read below.
    if (target) GetEngine().Destroy(*target);
    if (!target) throw VornException("Object reference not set to an instance of an object.");
    const Platform::Vec3 p = target->GetTransform().Position();
    Platform::Log::Info("(" + TextForm(p.x) + ", " + TextForm(p.y) + ", " + TextForm(p.z) + ")");
    // Throwing here skips the Reset, though the destruction is already scheduled and the position
    // logged.
    if (_float.IsSet())
        throw InvalidCastException(
            "Unable to cast object of type 'Vorn.CrackMessenger' to type 'Platform.SceneObject'.");
    nullField.Reset();
}

}  // namespace Vorn
