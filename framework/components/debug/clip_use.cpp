/*
 * Gives both methods empty bodies, so calling either has no effect.
 */
#include "framework/components/debug/clip_use.h"

namespace Vorn {

void ClipUse::Awake() {}

void ClipUse::Shoot() {}

}  // namespace Vorn
