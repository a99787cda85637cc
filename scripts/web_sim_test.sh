#!/usr/bin/env bash
# The web build decides as the native one: the fight simulator under Node (build/web/fight-sim.js)
# against the native one (build/default) on a few hundred fights, summary, JSON and trace alike
# (but wall time, rate and memory, and the device id, which each save draws at random); and a
# session recorded by the native game verified by the web build, genuine and edited.
# scripts/web_sim_test.sh [-j N]: brings the web build up to date first (scripts/web.sh --no-serve);
# the native build must be there (scripts/build.sh default).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/jobs.sh
jobs=()
while [ $# -gt 0 ]; do
    case "$1" in
        -j | --parallel)
            [ $# -ge 2 ] || refuse "$1 needs a number of jobs"
            jobs=(-j "$(job_count "$2" "$1")") || exit 2
            shift 2
            ;;
        -h | --help)
            sed -n '2,7s/^# //p' "$0"
            exit 0
            ;;
        *) refuse "unknown option '$1' (try --help)" ;;
    esac
done
native=$root/build/default/apps/fight_sim/fight-sim
game=$root/build/default/apps/game
web=$root/build/web/fight-sim.js
[ -x "$native" ] && [ -x "$game" ] || {
    echo "web_sim_test: no native build (scripts/build.sh default)" >&2
    exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/web-sim-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
scripts/web.sh --no-serve "${jobs[@]}" >"$work/web-build.log" 2>&1 || {
    tail -20 "$work/web-build.log"
    echo "web_sim_test: the web build failed" >&2
    exit 1
}
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# What both builds must print alike: the summary but its wall time, rate and memory; the trace
# and JSON but the device id and the timing fields.
decided() {
    sed -E -e '/^(wall time|simulated|peak memory) /d' \
        -e 's/"user_id":"[0-9a-f]*"/"user_id":"…"/' \
        -e '/"(wall_seconds|simulated_seconds_per_wall_second|peak_memory_kb|memory_after_first_tenth_kb|memory_at_end_kb)"/d' \
        "$1"
}

# Runs one set of options on both builds, each on a fresh save; compares standard output and error.
compare() {
    local name=$1
    shift
    mkdir -p "$work/$name"
    (cd "$work/$name" && "$native" "$@" --data-dir native-save >native.out 2>native.err) ||
        fail "$name: the native simulator failed"
    (cd "$work/$name" && node "$web" "$@" --data-dir web-save >web.out 2>web.err) ||
        fail "$name: the web simulator failed"
    for stream in out err; do
        if ! diff <(decided "$work/$name/native.$stream") <(decided "$work/$name/web.$stream") \
            >"$work/$name/$stream.diff"; then
            fail "$name ($*): the builds' standard $stream differ, first lines:"
            head -6 "$work/$name/$stream.diff"
        fi
    done
    [ $failed -eq 0 ] && echo "web_sim_test: $name: the same ($*)"
    return 0
}

echo '{"trampoline_force": 13, "landing_lift": 0.3}' >"$work/tuning.json"
compare summary --fights 300 --seed 1
compare json --fights 200 --seed 7 --bot aim --ads skip --x2 --json
compare trace --fights 100 --seed 3 --bot idle --ads none --tuning "$work/tuning.json" \
    --set zone_half_width=2.5 --trace

# A desktop recording of three fights' input, checked by the web build's verify.
cat >"$work/session.txt" <<'EOF'
1.1 click PlayButton
1.5 down 270 500
1.55 move 310 500
1.6 move 350 500
1.7 move 270 500
1.8 move 190 500
1.85 up 190 500
12 drag 100 600 400 600 0.5
30 click WinRestartButton
31 click PlayButton
36 drag 400 600 100 600 0.5
60 click WinRestartButton
60.5 click LoseRestartButton
61.5 click PlayButton
66 drag 100 500 420 500 0.5
90.1 quit
EOF
(cd "$work" && "$game" --headless --seed 5 --script session.txt --record recorded.txt \
    --data-dir save >/dev/null 2>&1) || true
grep -q '^# outcome ' "$work/recorded.txt" || fail "the native game wrote no outcome line"
grep '^# outcome ' "$work/recorded.txt"
node "$web" verify "$work/recorded.txt" || fail "the web build refuses the genuine recording"
sed -E 's/"cash":([0-9]+)/"cash":1\1/' "$work/recorded.txt" >"$work/edited.txt"
set +e
node "$web" verify "$work/edited.txt"
status=$?
set -e
[ $status -eq 1 ] || fail "the web build's verify of an edited outcome: status $status, not 1"

[ $failed -eq 0 ] && echo "web_sim_test: the web build decides as the native one"
exit $failed
