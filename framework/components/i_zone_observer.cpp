/*
 * Concerns only the destructor of the zone observer interface, which has no work of its own.
 */
#include "framework/components/i_zone_observer.h"

namespace Vorn {

IZoneObserver::~IZoneObserver() = default;

}  // namespace Vorn
