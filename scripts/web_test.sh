#!/usr/bin/env bash
# Builds the web game and its one file, then plays them in a real browser (Debian's
# chromium-headless-shell, driven by puppeteer-core from tests/web): scripts/web_test.sh [-j N]
# Pictures and the page's console go to build/web-test/.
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
            sed -n '2,4s/^# \{0,1\}//p' "$0"
            exit 0
            ;;
        *) refuse "unknown option '$1' (try --help)" ;;
    esac
done
jobs=${jobs:-$(default_jobs CMAKE_BUILD_PARALLEL_LEVEL)} || exit 2

# The browser and npm, from Debian's archive when missing.
missing=()
command -v chromium-headless-shell >/dev/null 2>&1 || missing+=(chromium-headless-shell)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    echo "== installing ${missing[*]}"
    run_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
    run_root env DEBIAN_FRONTEND=noninteractive flock /tmp/apt.lock apt-get update -qq
    run_root env DEBIAN_FRONTEND=noninteractive flock /tmp/apt.lock \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

scripts/web.sh --no-serve --single-file -j "$jobs"
echo "== browser tests"
# puppeteer-core drives the installed browser; it downloads none.
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
rm -rf build/web-test
node tests/web/run.mjs --build build/web --single build/web/trampoline-fighters.html \
    --out build/web-test
