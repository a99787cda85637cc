#!/usr/bin/env bash
# fight-sim verify on a genuine recording (0), on copies whose outcome line was edited (1, the
# difference named) and on files that are no recording (2).
# tests/apps/verify_test.sh GAME FIGHT_SIM WORK_DIR
set -euo pipefail
game=$1
sim=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"
fail() {
    echo "FAIL: $*"
    exit 1
}
# A won fight from the menu: its cash, level and second pose in the outcome.
cat >fight.txt <<'EOF'
1.1 click PlayButton
1.5 down 270 500
1.55 move 310 500
1.6 move 350 500
1.7 move 270 500
1.8 move 190 500
1.85 up 190 500
12 drag 100 600 400 600 0.5
30.1 quit
EOF
"$game" --headless --seed 3 --script fight.txt --record genuine.txt --data-dir save >/dev/null
outcome=$(grep '^# outcome ' genuine.txt) || fail "no outcome line in the recording"
echo "$outcome"
[[ $outcome == *'"seed":3'* && $outcome == *'"fights":1'* ]] || fail "outcome: $outcome"

"$sim" verify genuine.txt || fail "the genuine recording is refused"
# A second session on the same save begins where the first ended: the outcome names that start.
"$game" --headless --seed 3 --script fight.txt --record second.txt --data-dir save >/dev/null
grep -q '"start":{"Cash":' second.txt || fail "the second recording names no start: $(tail -1 second.txt)"
"$sim" verify second.txt || fail "the second recording is refused"

# Each edit of the outcome line fails, naming what differs.
while read -r from to what; do
    sed "s/$from/$to/" genuine.txt >edited.txt
    cmp -s genuine.txt edited.txt && fail "the edit $from -> $to changed nothing"
    set +e
    out=$("$sim" verify edited.txt)
    status=$?
    set -e
    [ $status -eq 1 ] || fail "$from -> $to: status $status, not 1: $out"
    [[ $out == *"$what: recorded"* ]] || fail "$from -> $to does not name $what: $out"
done <<'EOF'
"cash":\([0-9]*\) "cash":1\1 cash
"wins":1 "wins":0 wins
"fights":1 "fights":2 fights
"level":\([0-9]*\) "level":9\1 level
"poses":\[2, "poses":[0, poses
EOF

# No recording: status 2.
echo "1.0 click PlayButton" >no-outcome.txt
echo "not a script" >not-a-script.txt
sed 's/"fights":1,/"fights":"one",/' genuine.txt >damaged.txt
for file in no-outcome.txt not-a-script.txt damaged.txt missing.txt; do
    set +e
    "$sim" verify "$file"
    status=$?
    set -e
    [ $status -eq 2 ] || fail "$file: status $status, not 2"
done
echo "verify: genuine accepted, edited refused, non-recordings refused"
