/*
 * Maps text names to fields of TuningValues through one static table of member pointers, so
 * reading, writing and listing share a single definition. A write looks the name up, checks the
 * number against the field's kind, and only then stores it; a refused write leaves the values
 * untouched and explains itself in the error string.
 */
#include "content/game_scene/tuning.h"

#include <cmath>
#include <iterator>

namespace GameTuning {

namespace {

// Each row fills exactly one of the two member pointers; integer fields pass nullptr for the float
// one.
const TuningKey kKeys[] = {
    {"trampoline_force", "launch speed along the bed's up (m/s)", &TuningValues::trampolineForce},
    {"trampoline_pivot", "sideways bias of a launch (force x pivot / 6 m/s towards the centre)",
     &TuningValues::trampolinePivot},
    {"trampoline_tilt", "tilt of each bed towards the centre (degrees)",
     &TuningValues::trampolineTilt},
    {"zone_half_width", "|x| extent of the central zone (m)", &TuningValues::zoneHalfWidth},
    {"start_height", "height of a fighter above its bed when a level starts (m)",
     &TuningValues::startHeight},
    {"fighter_drag", "linear drag of a fighter's body", &TuningValues::fighterDrag},
    {"landing_rest_steps", "physics steps a fighter lies still on a bed before it is lifted",
     nullptr, &TuningValues::landingRestSteps},
    {"landing_lift", "how far that lift raises it (m)", &TuningValues::landingLift},
};

}  // namespace

const TuningKey* TuningKeysBegin() {
    return std::begin(kKeys);
}
const TuningKey* TuningKeysEnd() {
    return std::end(kKeys);
}

const TuningKey* FindTuningKey(std::string_view name) {
    for (const TuningKey& k : kKeys)
        if (name == k.name) return &k;
    return nullptr;
}

bool SetTuningValue(TuningValues& values, std::string_view name, double value, std::string& error) {
    const TuningKey* key = FindTuningKey(name);
    if (!key) {
        error = "unknown tuning key '" + std::string(name) + "'";
        return false;
    }
    if (!std::isfinite(value)) {
        error = "tuning key '" + std::string(name) + "' needs a finite number";
        return false;
    }
    if (key->whole) {
        // 2.5 fails because its floor is 2; the upper bound also keeps the cast to int in range.
        if (value != std::floor(value) || value < 1 || value > 1'000'000) {
            error = "tuning key '" + std::string(name) + "' needs a whole number from 1 to 1000000";
            return false;
        }
        values.*(key->whole) = static_cast<int>(value);
    } else {
        values.*(key->real) = static_cast<float>(value);
    }
    return true;
}

// Both branches convert to float before widening to double; whole values up to 1000000 survive
// that exactly.
double TuningValue(const TuningValues& values, const TuningKey& key) {
    return key.whole ? values.*(key.whole) : values.*(key.real);
}

}  // namespace GameTuning
