#!/usr/bin/env bash
# Configures and builds one preset: scripts/build.sh [-j N] [default|sanitize|tsan]
# Parallel jobs: -j N, else $CMAKE_BUILD_PARALLEL_LEVEL, else one per core.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
preset=default
while [ $# -gt 0 ]; do
    case "$1" in
        -j* | --parallel)
            take_jobs "$@"
            shift "$taken"
            ;;
        -h | --help)
            sed -n '2,3s/^# //p' "$0"
            exit 0
            ;;
        -*) refuse "unknown option '$1'" ;;
        *)
            preset=$1
            shift
            ;;
    esac
done
jobs=${jobs:-$(default_jobs CMAKE_BUILD_PARALLEL_LEVEL)} || exit 2
# Warnings are errors when VORN_WERROR=ON (the test script sets it, so CI fails on a warning).
# Unset, the tree keeps the setting it was configured with: a game started from a test must not
# reconfigure and relink the tree the suite is running from.
werror=()
[ -z "${VORN_WERROR:-}" ] || werror=(-DVORN_WERROR="$VORN_WERROR")
cmake --preset "$preset" "${werror[@]}" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ln -sf "build/$preset/compile_commands.json" compile_commands.json 2>/dev/null || true
