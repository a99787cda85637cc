#!/usr/bin/env bash
# Sets up, builds and runs a short simulated session of the game (the fight simulator) until
# the desktop window lands. Extra arguments go to the simulator (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh default
exec build/default/apps/fight_sim/fight-sim --fights 5 "$@"
