/*
 * Awake claims singletoneName in a static map; its test looks at the key alone, so a dead handle
 * still blocks the name.
 */
#include "framework/singletons/single_go.h"

#include "platform/scene/engine.h"

std::map<std::string, Platform::Handle<Platform::SceneObject>, std::less<>> SingleGO::singletones;

void SingleGO::ResetForTests() {
    singletones.clear();
}

void SingleGO::Awake() {
    if (singletones.contains(singletoneName)) {
        GetEngine().DestroyImmediate(GetObject());
        return;
    }
    singletones.emplace(singletoneName, Platform::Handle<Platform::SceneObject>(GetObject()));
    GetEngine().DontDestroyOnLoad(GetObject());
}
