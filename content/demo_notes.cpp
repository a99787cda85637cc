/*
 * Each callback writes one log line, and all but Tick also raise a public counter, so other code
 * can read how often each event came.
 */
#include "content/demo_notes.h"

#include "platform/core/log.h"

void DemoNotes::ZoneEntered() {
    ++zoneEntries;
    Platform::Log::Info("Components demo: the hero entered the hook zone");
}

void DemoNotes::BonusStarted() {
    ++bonusesStarted;
    Platform::Log::Info("Components demo: bonus started");
}

void DemoNotes::BonusEnded() {
    ++bonusesEnded;
    Platform::Log::Info("Components demo: bonus ended");
}

void DemoNotes::Tick() {
    Platform::Log::Info("Components demo: tick");
}
