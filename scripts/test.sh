#!/usr/bin/env bash
# Sets up, then runs the whole test suite: the normal build, then the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for preset in default sanitize; do
    echo "== $preset build"
    scripts/build.sh "$preset"
    echo "== $preset tests"
    ctest --preset "$preset" -j "$jobs"
done
