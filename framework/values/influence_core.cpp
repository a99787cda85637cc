/*
 * Moves each influence into the modifier chain and drops what comes out.
 */
#include "framework/values/influence_core.h"

namespace Vorn {

InfluenceCore::~InfluenceCore() = default;

void InfluenceCore::Impact(Influence influence) {
    cascadeModifier.CalculateValueWithModifiers(std::move(influence));
}

}  // namespace Vorn
