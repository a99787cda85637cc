#!/usr/bin/env bash
# Sets up, builds and runs the game. Extra arguments go to the game (try --help); the paths in
# them are taken from the folder this is run in, as any command's are.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
(cd "$root" && scripts/setup.sh && scripts/build.sh default)
exec "$root/build/default/apps/game" "$@"
