#pragma once

/// `fight-sim verify FILE`: plays a recording's input headless, as `game --headless --script`
/// does, from the seed, window and save its outcome line names, and compares what the replay
/// reaches with that line (see SessionOutcome). What a server runs on a submitted result.
///
/// Exit status: 0 the outcome is reached; 1 it is not (each difference named); 2 the file is no
/// recording (unreadable, not a script, or without a readable outcome line) or the arguments
/// are wrong.
int RunVerify(int argc, char** argv);
