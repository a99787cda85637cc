#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/pool/pool_enums.h"
#include "platform/core/callback_list.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Vorn {

/// Spawns one of several templates, picked at random, at its own place; by default once, when
/// it becomes active, and then it despawns itself.
class InstantiatorRandom : public Platform::Component {
public:
    enum class ObjectsSource : int32_t { manual = 0, DC_Container = 1 };

    /// Stored; every spawn uses objectTemplates.
    ObjectsSource objectsSource = ObjectsSource::DC_Container;
    std::vector<Platform::Handle<Platform::SceneObject>> objectTemplates;
    /// Stored; every spawn uses objectTemplates.
    std::string containerPath;
    /// Make the copy a child of this object, keeping its world placement.
    bool isSetParentToGo = false;
    bool isDestroyInstantiatorAfterSpawn = true;
    /// How this spawner's own object goes after its spawn: `pool` queues it under its own key,
    /// so that reusing it spawns again.
    DespawnType instantiatorDespawnType = DespawnType::destroy;
    bool isSpawnGOOnEnable = true;
    Platform::CallbackList onSpawnGO;

    /// Spawns a random template through PC at this object's world placement, then invokes
    /// onSpawnGO and, if set to, despawns this object. An empty list is reported.
    void SpawnGO();
    /// Does nothing: there is no other source of templates.
    void RefreshGOTemplates();

protected:
    void OnEnable() override;
};

}  // namespace Vorn
