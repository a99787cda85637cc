#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with, when any is missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git
    libgtest-dev libgmock-dev libbenchmark-dev
    libbullet-dev libsdl2-dev libimgui-dev libstb-dev nlohmann-json3-dev
    libgl-dev libgl1-mesa-dri xvfb xauth fonts-dejavu-core
    fonts-comfortaa fonts-material-design-icons-iconfont
    libboost-dev libsigc++-3.0-dev clang-format doxygen
    libcurl4-openssl-dev libcpp-httplib-dev
    musl-dev
    chromium-headless-shell
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "setup: these packages are missing and installing them needs root (no sudo here):" >&2
        echo "  apt-get install ${missing[*]}" >&2
        exit 1
    fi
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
