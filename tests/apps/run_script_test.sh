#!/bin/sh
# scripts/run.sh started from a folder of one's own: the paths given to the game are taken from
# that folder, never from the project's. Usage: run_script_test.sh PROJECT_ROOT WORK_FOLDER
set -eu
root=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"
printf '0.1 quit\n' >s.txt
if ! "$root/scripts/run.sh" --headless --script s.txt --data-dir save >out.txt 2>&1; then
    cat out.txt
    exit 1
fi
if [ ! -d save/analytics ] || [ -e "$root/save" ]; then
    echo "the save went elsewhere than $work/save"
    cat out.txt
    exit 1
fi
