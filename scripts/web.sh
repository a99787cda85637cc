#!/usr/bin/env bash
# Builds the game for the browser into build/web/ and serves it there.
# scripts/web.sh [--no-serve] [--host ADDR] [--port N] [--single-file] [-j N]
#   --no-serve     build only (the game, and build/web/fight-sim.js for Node)
#   --host ADDR    address to serve on (default 127.0.0.1; 0.0.0.0 lets a phone on the network in)
#   --port N       port to serve on (default 8080)
#   --single-file  also write build/web/trampoline-fighters.html, the game in one file
#   -j N           parallel jobs (else $CMAKE_BUILD_PARALLEL_LEVEL, else one per core)
# Installs what is missing first: Debian's emscripten, and Bullet, SDL2 and Dear ImGui from
# Debian's source packages, built once for wasm into build/web-deps/ (kept for later builds).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/jobs.sh

serve=1
host=127.0.0.1
port=8080
single_file=0
jobs=
while [ $# -gt 0 ]; do
    case "$1" in
        --no-serve) serve=0; shift ;;
        --single-file) single_file=1; shift ;;
        --host)
            [ $# -ge 2 ] && [ -n "$2" ] || refuse "--host needs an address"
            host=$2
            shift 2
            ;;
        --port)
            [[ $# -ge 2 && "$2" =~ ^[1-9][0-9]{0,4}$ ]] && [ "$2" -le 65535 ] ||
                refuse "--port needs a port number from 1 to 65535"
            port=$2
            shift 2
            ;;
        -j* | --parallel)
            take_jobs "$@"
            shift "$taken"
            ;;
        -h | --help)
            sed -n '2,10s/^# \{0,1\}//p' "$0"
            exit 0
            ;;
        *) refuse "unknown option '$1' (try --help)" ;;
    esac
done
jobs=${jobs:-$(default_jobs CMAKE_BUILD_PARALLEL_LEVEL)} || exit 2

deps_dir=$root/build/web-deps
out_dir=$root/build/web
cmake_dir=$root/build/web-cmake
step=""

# Every failure names the step it stopped in; the step's own output is above it.
trap 'status=$?; [ $status -eq 0 ] || echo "web.sh: failed while $step (status $status)" >&2' EXIT

say() { echo "== $*"; }

# apt as root, one apt at a time on this machine.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "web.sh: this needs root (no sudo here): $*" >&2
        return 1
    fi
}
apt_locked() {
    as_root env DEBIAN_FRONTEND=noninteractive flock /tmp/apt.lock apt-get "$@"
}

step="installing the tool chain"
missing=()
# The tool chain, apt-get source's unpacker, and what the game's page carries or includes:
# its fonts and Debian's header-only libraries.
for p in emscripten dpkg-dev cmake python3 nlohmann-json3-dev libstb-dev fonts-dejavu-core \
    fonts-comfortaa fonts-material-design-icons-iconfont; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    say "installing ${missing[*]}"
    apt_locked update -qq
    apt_locked install -y -qq --no-install-recommends "${missing[@]}"
fi
command -v node >/dev/null 2>&1 || {
    echo "web.sh: emscripten needs node on the PATH" >&2
    exit 1
}
# emcc's JavaScript tools use Debian's node modules (acorn ...), which a node of another origin
# does not look for on its own.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

# A deb-src entry beside each Debian entry of the machine, so that apt-get source works.
ensure_deb_src() {
    if apt-get source --print-uris bullet >/dev/null 2>&1; then
        return 0
    fi
    local list=/etc/apt/sources.list.d/trampoline-web-src.sources
    say "adding Debian's source entries ($list)"
    local entries
    entries=$(python3 - <<'EOF'
import glob
out = []
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    for stanza in open(path).read().split('\n\n'):
        fields = {}
        for line in stanza.splitlines():
            if line and not line[0].isspace() and not line.startswith('#') and ':' in line:
                key, _, value = line.partition(':')
                fields[key.strip()] = value.strip()
        if 'deb' not in fields.get('Types', '').split() or 'URIs' not in fields:
            continue
        if fields.get('Enabled', 'yes').lower() == 'no':
            continue
        entry = ['Types: deb-src']
        entry += ['%s: %s' % (k, fields[k]) for k in ('URIs', 'Suites', 'Components', 'Signed-By')
                  if k in fields]
        out.append('\n'.join(entry))
print('\n\n'.join(out))
EOF
)
    if [ -z "$entries" ]; then
        echo "web.sh: no Debian entry in /etc/apt/sources.list.d/*.sources to derive a deb-src entry from" >&2
        return 1
    fi
    printf '%s\n' "$entries" | as_root tee "$list" >/dev/null
    apt_locked update -qq
}

# Unpacks source package $1 under $deps_dir/src (once); prints the unpacked folder.
source_tree() {
    local pkg=$1 dir
    dir=$(find "$deps_dir/src" -mindepth 1 -maxdepth 1 -type d -name "$2-*" 2>/dev/null | head -1)
    if [ -z "$dir" ]; then
        ensure_deb_src >&2
        mkdir -p "$deps_dir/src"
        (cd "$deps_dir/src" && apt-get source -qq "$pkg" >&2) || {
            echo "web.sh: apt-get source $pkg failed" >&2
            return 1
        }
        dir=$(find "$deps_dir/src" -mindepth 1 -maxdepth 1 -type d -name "$2-*" | head -1)
    fi
    [ -n "$dir" ] || {
        echo "web.sh: no unpacked source of $pkg under $deps_dir/src" >&2
        return 1
    }
    echo "$dir"
}

prefix=$deps_dir/install
if [ ! -f "$prefix/.complete" ]; then
    step="fetching the libraries' Debian sources"
    bullet_src=$(source_tree bullet bullet)
    sdl_src=$(source_tree libsdl2 libsdl2)
    imgui_src=$(source_tree imgui imgui)

    step="building Bullet for wasm"
    say "building Bullet for wasm (once; kept in $deps_dir)"
    emcmake cmake -S "$bullet_src" -B "$deps_dir/bullet-build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF \
        -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
        -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
        -DBUILD_UNIT_TESTS=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF \
        -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_DOUBLE_PRECISION=OFF >/dev/null
    cmake --build "$deps_dir/bullet-build" -j "$jobs" --target install >/dev/null

    step="building SDL2 for wasm"
    say "building SDL2 for wasm"
    emcmake cmake -S "$sdl_src" -B "$deps_dir/sdl-build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_TESTS=OFF >/dev/null
    cmake --build "$deps_dir/sdl-build" -j "$jobs" --target install >/dev/null

    step="copying Dear ImGui's sources"
    # Dear ImGui is a handful of sources: the game's build compiles them itself.
    # Laid out as Debian's libimgui-dev lays its headers: <imgui.h>, <imgui/backends/...>.
    rm -rf "$prefix/include/imgui"
    mkdir -p "$prefix/include/imgui/backends"
    cp "$imgui_src"/*.cpp "$imgui_src"/*.h "$prefix/include/imgui/"
    cp "$imgui_src"/backends/imgui_impl_opengl3* "$prefix/include/imgui/backends/"
    touch "$prefix/.complete"
fi

step="configuring the web build"
say "building the game for the web into $out_dir"
emcmake cmake -S "$root" -B "$cmake_dir" -DCMAKE_BUILD_TYPE=Release -DVORN_BUILD_TESTS=OFF \
    -DVORN_BUILD_BENCH=OFF -DVORN_WEB_DEPS="$prefix" -DVORN_WEB_OUT="$out_dir" >/dev/null
step="building the game for the web"
cmake --build "$cmake_dir" -j "$jobs"

# Serving: a plain static server over build/web/.
serve_build() {
    say "serving $out_dir on http://$host:$port/ (Ctrl-C stops)"
    cd "$out_dir" && exec python3 -m http.server --bind "$host" "$port"
}

# The page's shell (manifest, service worker, the single file, its own server) hooks in here:
# scripts/web_shell.sh may define web_page (after the build), single_file_build and serve_build.
if [ -f scripts/web_shell.sh ]; then
    source scripts/web_shell.sh
fi
if [ "$(type -t web_page)" = function ]; then
    step="writing the page"
    web_page
fi
if [ $single_file -eq 1 ]; then
    step="writing the single file"
    if [ "$(type -t single_file_build)" != function ]; then
        echo "web.sh: --single-file is not built yet" >&2
        exit 1
    fi
    single_file_build
fi
if [ $serve -eq 1 ]; then
    step="serving"
    serve_build
fi
step=""
exit 0
