# Sourced by web.sh: what goes around the game's page in build/web/ — the icons rendered by the
# native game, the web app manifest, the service worker that keeps the build for offline play —
# the one-file build (--single-file) and the server. Uses web.sh's $root, $out_dir, $jobs, $host,
# $port, say and apt_locked.

shell_dir=$root/platform/web/shell

# The icons and the theme colour from the game's own menu, rendered by the native game on SDL's
# offscreen driver at a phone's 1080 x 1920 (kept in build/web-icons until the game changes).
render_icons() {
    local icons=$root/build/web-icons game=$root/build/default/apps/game
    step="building the native game for the icons"
    if [ ! -x "$game" ]; then
        say "building the native game once, to render the icons from its menu"
        "$root/scripts/setup.sh" >/dev/null
        cmake --preset default >/dev/null
        cmake --build --preset default --target game -j "$jobs" >/dev/null
    fi
    if [ ! -f "$icons/theme" ] || [ "$game" -nt "$icons/theme" ]; then
        step="rendering the icons"
        rm -rf "$icons"
        mkdir -p "$icons/save"
        printf '1.0 screenshot %s\n1.1 quit\n' "$icons/menu.png" >"$icons/script.txt"
        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --window 1080x1920 \
            --data-dir "$icons/save" --script "$icons/script.txt" >"$icons/game.log" 2>&1 || {
            cat "$icons/game.log" >&2
            return 1
        }
        python3 "$shell_dir/make_icons.py" "$icons/menu.png" "$icons" >"$icons/theme.new"
        mv "$icons/theme.new" "$icons/theme"
    fi
    cp "$icons/icon-192.png" "$icons/icon-512.png" "$out_dir/"
    theme=$(cat "$icons/theme")
}

# fonttools' pyftsubset, which cuts the fonts to the glyphs the game draws.
need_fonttools() {
    if ! command -v pyftsubset >/dev/null 2>&1; then
        say "installing fonttools"
        apt_locked install -y -qq --no-install-recommends fonttools
    fi
}

# The build's preloaded files with the fonts cut to the game's glyphs (a smaller download).
cut_fonts() {
    step="installing fonttools"
    need_fonttools
    step="cutting the fonts to the game's glyphs"
    local fonts=$root/build/web-fonts
    rm -rf "$fonts"
    mkdir -p "$fonts"
    python3 "$shell_dir/make_single_file.py" --build "$out_dir" --fonts "$fonts" \
        --painter "$root/platform/desktop/ui_painter.cpp" --icons "$root/platform/ui/sprite_art.h" \
        "$@"
}

# The page's shell: icons, manifest, the worker and its registration, linked from index.html.
web_page() {
    [ -f "$out_dir/index.html" ] || return 0
    cut_fonts --repack
    render_icons
    step="writing the manifest and the service worker"
    sed -e "s/@THEME@/$theme/" -e "s/@BACKGROUND@/$theme/" "$shell_dir/manifest.webmanifest" \
        >"$out_dir/manifest.webmanifest"
    cp "$shell_dir/register_worker.js" "$out_dir/"
    python3 - "$out_dir" "$theme" <<'EOF'
import re, sys
out, theme = sys.argv[1], sys.argv[2]
path = out + '/index.html'
page = open(path).read()
links = ('<link rel="manifest" href="manifest.webmanifest">\n'
         '<link rel="icon" href="icon-192.png" sizes="192x192">\n'
         '<link rel="apple-touch-icon" href="icon-192.png">\n'
         '<script src="register_worker.js"></script>\n')
if 'manifest.webmanifest' not in page:
    page = page.replace('</head>', links + '</head>', 1)
page = re.sub(r'(<meta name="theme-color" content=")[^"]*(")', r'\g<1>' + theme + r'\g<2>', page)
open(path, 'w').write(page)
EOF
    # The worker caches exactly this build's files, under a version made of their contents.
    (
        cd "$out_dir"
        files=$(ls -1 | grep -v -e '^fight-sim' -e '^service_worker.js$' \
            -e '^trampoline-fighters.html$' | sort)
        version=$(cat $files | sha256sum | cut -c1-16)
        list=$(printf '%s\n' $files | python3 -c 'import json,sys; print(json.dumps(sys.stdin.read().split()))')
        sed -e "s/@VERSION@/$version/" -e "s|@FILES@|$list|" "$shell_dir/service_worker.js" \
            >service_worker.js
    )
}

# build/web/trampoline-fighters.html: the page with the game's script, its wasm and its files
# inlined (the fonts already cut by web_page).
single_file_build() {
    cut_fonts --out "$out_dir/trampoline-fighters.html"
}

# Serves build/web until Ctrl-C.
serve_build() {
    cd "$out_dir" && exec python3 "$root/scripts/web_serve.py" "$out_dir" "$host" "$port"
}
