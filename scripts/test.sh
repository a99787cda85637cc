#!/usr/bin/env bash
# Sets up, then runs the whole test suite: the normal build, then the sanitizer build, then the
# installed package with the second game (examples/) built against it, then the web simulator
# against the native one.
# scripts/test.sh [-j N]: N jobs to build and to test, else $CMAKE_BUILD_PARALLEL_LEVEL to build
# and $CTEST_PARALLEL_LEVEL (or the same) to test, else one per core.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
jobs=
while [ $# -gt 0 ]; do
    case "$1" in
        -j | --parallel)
            [ $# -ge 2 ] || refuse "$1 needs a number of jobs"
            jobs=$(job_count "$2" "$1") || exit 2
            shift 2
            ;;
        -j*)
            jobs=$(job_count "${1#-j}" -j) || exit 2
            shift
            ;;
        -h | --help)
            sed -n '2,5s/^# //p' "$0"
            exit 0
            ;;
        *) refuse "unknown option '$1' (try --help)" ;;
    esac
done
build_jobs=${jobs:-$(default_jobs CMAKE_BUILD_PARALLEL_LEVEL)} || exit 2
test_jobs=${jobs:-$(default_jobs CTEST_PARALLEL_LEVEL CMAKE_BUILD_PARALLEL_LEVEL)} || exit 2
scripts/setup.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for preset in default sanitize; do
    echo "== $preset build"
    scripts/build.sh -j "$build_jobs" "$preset"
    echo "== $preset tests"
    ctest --preset "$preset" -j "$test_jobs"
done
echo "== package"
scripts/package_test.sh build/default "$build_jobs"
scripts/web_sim_test.sh -j "$build_jobs"  # the web build decides as the native one
