#!/usr/bin/env bash
# Regenerates the README's screenshots in docs/screenshots from scripted sessions on a fresh
# save: the menu, a hit mid-fight and the win panel of a first launch, then the shop.
# Runs without a display on SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh default >/dev/null
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
mkdir -p docs/screenshots
for session in readme_fight readme_shop; do
    build/default/apps/game --data-dir "$save" --script "tests/apps/scripts/$session.txt" >/dev/null
done
ls docs/screenshots
