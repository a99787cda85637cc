#!/usr/bin/env bash
# Sets up, checks the formatting, then runs the whole test suite with warnings as errors: the
# normal build, the sanitizer build, the analytics upload under ThreadSanitizer, then the
# installed package with the second game (examples/) built against it, then the web simulator
# against the native one, then the web game in a real browser (scripts/web_test.sh).
# scripts/test.sh [-j N]: N jobs to build and to test, else $CMAKE_BUILD_PARALLEL_LEVEL to build
# and $CTEST_PARALLEL_LEVEL (or the same) to test, else one per core.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
jobs=
while [ $# -gt 0 ]; do
    case "$1" in
        -j* | --parallel)
            take_jobs "$@"
            shift "$taken"
            ;;
        -h | --help)
            sed -n '2,7s/^# //p' "$0"
            exit 0
            ;;
        *) refuse "unknown option '$1' (try --help)" ;;
    esac
done
build_jobs=${jobs:-$(default_jobs CMAKE_BUILD_PARALLEL_LEVEL)} || exit 2
test_jobs=${jobs:-$(default_jobs CTEST_PARALLEL_LEVEL CMAKE_BUILD_PARALLEL_LEVEL)} || exit 2
scripts/setup.sh
echo "== format"
git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run -Werror
echo "== API reference"
scripts/docs.sh build/docs
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VORN_WERROR=ON
# tsan: the analytics upload's tests (its worker thread) under ThreadSanitizer.
for preset in default sanitize tsan; do
    echo "== $preset build"
    scripts/build.sh -j "$build_jobs" "$preset"
    echo "== $preset tests"
    ctest --preset "$preset" -j "$test_jobs"
done
echo "== package"
scripts/package_test.sh build/default "$build_jobs"
echo "== web build and browser tests"
scripts/web_test.sh -j "$build_jobs"
scripts/web_sim_test.sh -j "$build_jobs"  # the web build decides as the native one
