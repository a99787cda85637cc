#include "framework/catalogues/game_values.h"

#include "platform/scene/engine.h"

namespace Vorn {
namespace {

// An unknown layer has index -1, whose low five bits select bit 31.
int32_t LayerMask(std::string_view layerName) {
    int index = Platform::Engine::Current().GetLayers().NameToLayer(layerName);
    return static_cast<int32_t>(uint32_t{1} << (static_cast<uint32_t>(index) & 31u));
}

}  // namespace

int32_t GameValues::ReturnUnitLayerMask() {
    return LayerMask(unitLayer);
}
int32_t GameValues::ReturnObstacleLayerMask() {
    return LayerMask(obstacleLayer);
}
int32_t GameValues::ReturnEnvironmentLayerMask() {
    return LayerMask(environmentLayer);
}

}  // namespace Vorn
