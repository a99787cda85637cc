#!/usr/bin/env bash
# Sets up, builds and runs the game. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh default
exec build/default/apps/game "$@"
