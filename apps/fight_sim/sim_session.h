#pragma once

#include <ostream>

#include "apps/fight_sim/sim_options.h"
#include "apps/fight_sim/sim_summary.h"

/// Frame length of the simulated session, in unscaled seconds: the game's 60 frames a second.
inline constexpr float kSimFrameLength = 1.0f / 60.0f;
/// Simulated seconds after the release of the fighters at which a fight still open counts as
/// undecided (a fault) and the level is restarted.
inline constexpr double kUndecidedSeconds = 300;

/// One launch of the game, headless, with the bot playing `options.fights` fights: the settings
/// store and the analytics client on the data folder, the build list from the loading scene on,
/// the trace to `trace` when given (else nothing is written). The log's console echo is off
/// while it runs; its lines go to the trace. Runs on one data folder continue the same save.
SessionSummary RunSimSession(const SimOptions& options, std::ostream* trace);
