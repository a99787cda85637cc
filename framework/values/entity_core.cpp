#include "framework/values/entity_core.h"

void EntityCore::Impact(const Influence& influence) {
    // Which processor answers is settled here; what it does with the influence is not yet.
    auto processor = influenceProcessors.find(influence.tag);
    (void)processor;
}
