/*
 * Keeps one constant table of tunable values and does lookups, checked writes and reads through
 * it. Each row ties a name and range to a member pointer into TuningValues, so the same code
 * serves every field of whichever struct the caller passes. A write finds its row, tests the
 * number and only then stores it, so a refused value leaves the struct unchanged.
 */
#include "content/game_scene/tuning.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>

namespace GameTuning {

namespace {

// Each row sets exactly one member pointer, the float one or the int one after it. Readers and
// writers test `whole` first and otherwise dereference `real`, so a row with neither would be
// undefined behaviour.
const TuningKey kKeys[] = {
    {"trampoline_force", "launch speed along the bed's up (m/s)", &TuningValues::trampolineForce,
     nullptr, 0, 40},
    {"trampoline_pivot", "sideways bias of a launch (force x pivot / 6 m/s towards the centre)",
     &TuningValues::trampolinePivot, nullptr, -12, 12},
    {"trampoline_tilt", "tilt of each bed towards the centre (degrees)",
     &TuningValues::trampolineTilt, nullptr, -45, 45},
    {"zone_half_width", "|x| extent of the central zone (m)", &TuningValues::zoneHalfWidth, nullptr,
     0, 8},
    {"start_height", "height of a fighter above its bed when a level starts (m)",
     &TuningValues::startHeight, nullptr, 0, 20},
    {"fighter_drag", "linear drag of a fighter's body (fraction lost per second)",
     &TuningValues::fighterDrag, nullptr, 0, 1},
    {"landing_rest_steps", "physics steps a fighter lies still on a bed before it is lifted",
     nullptr, &TuningValues::landingRestSteps, 1, 600},
    {"landing_lift", "how far that lift raises it (m)", &TuningValues::landingLift, nullptr, 0, 2},
};

std::string Text(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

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
    const std::string range = " from " + Text(key->min) + " to " + Text(key->max);
    // NaN must be caught here, since it compares false against both limits below.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        error = "tuning key '" + std::string(name) + "' needs a finite number that a float holds" +
                range + ", not " + Text(value);
        return false;
    }
    // Both limits are allowed. For landing_rest_steps, 2.5 lies within 1 to 600 but differs from
    // its floor, 2, so it is refused.
    if (value < key->min || value > key->max || (key->whole && value != std::floor(value))) {
        error = "tuning key '" + std::string(name) + "' needs " +
                (key->whole ? "a whole number" : "a value") + range + ", not " + Text(value) +
                " (" + key->what + ")";
        return false;
    }
    if (key->whole) {
        values.*(key->whole) = static_cast<int>(value);
    } else {
        values.*(key->real) = static_cast<float>(value);
    }
    return true;
}

// The int branch converts to float before widening to double, which is exact for whole values up
// to 600.
double TuningValue(const TuningValues& values, const TuningKey& key) {
    return key.whole ? values.*(key.whole) : values.*(key.real);
}

}  // namespace GameTuning
