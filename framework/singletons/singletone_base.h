#pragma once

#include <string>
#include <typeinfo>

#include "framework/core/type_name.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"

namespace Vorn {

namespace Detail {
/// Remembers the reset of one singleton type for ResetSingletonsForTests.
void RegisterSingletonReset(void (*reset)());
/// Test-only: forgets the first copy of every SingletoneBase<T> that has held one.
void ResetSingletonsForTests();
}  // namespace Detail

/// Base of a component of which the first copy created in the run is the only one: it becomes
/// Instance, survives every scene load and runs AwakeInitialization. Every later copy destroys
/// its whole object at once on creation, even when the first one has been destroyed since.
/// T is the deriving class. A subclass that overrides Awake without calling this one's takes
/// no part in any of it.
template <class T>
class SingletoneBase : public Platform::Component {
public:
    /// The first T created (its handle is no longer alive once it was destroyed). Before any,
    /// logs "There is no N in current scene. ..." at error level on every read and returns an
    /// empty handle.
    static const Platform::Handle<T>& Instance();

    /// Test-only: forgets the first copy, as at the start of the process.
    static void ResetForTests() { _instance.Reset(); }

protected:
    void Awake() override;
    /// The subclass's creation hook; runs once, for the first copy only.
    virtual void AwakeInitialization() = 0;

private:
    static void SetInstance(T& value);

    static inline Platform::Handle<T> _instance;
};

template <class T>
const Platform::Handle<T>& SingletoneBase<T>::Instance() {
    if (!_instance.IsSet()) {
        const std::string name = DottedTypeName(typeid(T));
        Platform::Log::Error("There is no " + name + " in current scene. Add " + name +
                             " to current scene to get correct access");
    }
    return _instance;
}

template <class T>
void SingletoneBase<T>::Awake() {
    // The plain test: a first copy that has been destroyed still holds the place.
    if (_instance.IsSet()) {
        GetEngine().DestroyImmediate(GetObject());
        return;
    }
    SetInstance(static_cast<T&>(*this));
    GetEngine().DontDestroyOnLoad(GetObject());
    AwakeInitialization();
}

template <class T>
void SingletoneBase<T>::SetInstance(T& value) {
    _instance = Platform::Handle<T>(&value);
    Detail::RegisterSingletonReset(&SingletoneBase<T>::ResetForTests);
}

}  // namespace Vorn
