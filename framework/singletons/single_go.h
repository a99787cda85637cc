#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"

/// Keeps one scene object per name for the whole run: the first object created with a given
/// singletoneName survives every scene load; a later one with the same name destroys itself on
/// creation, even when the first has been destroyed since.
class SingleGO : public Platform::Component {
public:
    /// The name under which the object is unique (set with the scene content).
    std::string singletoneName;

    /// Every name taken so far, with its object; entries are never removed.
    static std::map<std::string, Platform::Handle<Platform::SceneObject>, std::less<>> singletones;

    /// Test-only: forgets every name, as at the start of the process.
    static void ResetForTests();

protected:
    void Awake() override;
};
