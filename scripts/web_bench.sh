#!/usr/bin/env bash
# Measures the web build against the native one: scripts/web_bench.sh
#   the transfer size of build/web (each file gzip -9, as a server compresses it) and the single
#   file's size; start-up to the first drawn menu in headless Chromium; a fight frame in the
#   browser's software renderer against the desktop's frame on Mesa's llvmpipe, both pinned to
#   the same two cores (taskset -c 0,1), each the median of three runs (one run of either moves
#   by a fifth on a shared machine); the web fight simulator's simulated seconds per wall
#   second under Node against the native simulator's, both on core 0.
# Builds what is missing first (scripts/web.sh --no-serve --single-file, scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
web=build/web
[ -f $web/trampoline-fighters.html ] || scripts/web.sh --no-serve --single-file
[ -x build/default/bench/bench_desktop_frame ] || scripts/build.sh default >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
echo "== sizes"
total=0
for f in $(cd $web && ls | grep -v -e '^fight-sim' -e '^trampoline-fighters.html$'); do
    size=$(gzip -9 -c "$web/$f" | wc -c)
    total=$((total + size))
    printf '  %-28s %9d bytes, %9d gzipped\n' "$f" "$(stat -c %s "$web/$f")" "$size"
done
echo "transfer of the build (gzip): $total bytes ($(awk "BEGIN{printf \"%.2f\", $total/1048576}") MB; goal <= 3 MB)"
single=$(stat -c %s $web/trampoline-fighters.html)
echo "single file: $single bytes ($(awk "BEGIN{printf \"%.2f\", $single/1048576}") MB; goal <= 5 MB)"

echo "== the browser (SwiftShader), on cores 0 and 1"
pinned=$(mktemp)
trap 'rm -f "$pinned"' EXIT
printf '#!/bin/sh\nexec taskset -c 0,1 /usr/bin/chromium-headless-shell "$@"\n' >"$pinned"
chmod +x "$pinned"
node tests/web/bench.mjs --build $web --browser "$pinned"

echo "== the desktop (llvmpipe), on cores 0 and 1"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy taskset -c 0,1 \
    build/default/bench/bench_desktop_frame --benchmark_filter='BM_GameFightFrame' \
    --benchmark_repetitions=3 2>/dev/null | grep -E '^BM_'

echo "== the fight simulator, 200 fights, on core 0"
rate() { sed -n 's/.*(\([0-9.]*\) simulated seconds per wall second).*/\1/p'; }
data=$(mktemp -d)
native=$(taskset -c 0 build/default/apps/fight_sim/fight-sim --fights 200 --seed 1 \
    --data-dir "$data/native" | rate)
wasm=$(taskset -c 0 node $web/fight-sim.js --fights 200 --seed 1 --data-dir "$data/web" | rate)
rm -rf "$data"
echo "native: $native, web under Node: $wasm simulated seconds per wall second;" \
    "web / native = $(awk "BEGIN{printf \"%.2f\", $wasm/$native}") (goal >= 0.4)"
