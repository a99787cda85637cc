#!/usr/bin/env bash
# Installs the platform and the framework from a built tree into a throwaway prefix, then builds
# and runs the second game (examples/) against that package, outside the main tree's build:
# scripts/package_test.sh [build folder, default build/default] [-j N]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
jobs=${2:-4}
prefix=$(mktemp -d "${TMPDIR:-/tmp}/vorn-package-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix/usr" --component Vorn >/dev/null
# Every include of an installed header is installed too (an internal header left out would
# break the package's users only).
missing=0
while IFS= read -r header; do
    while IFS= read -r included; do
        if ! compgen -G "$prefix/usr/include/vorn/*/$included" >/dev/null; then
            echo "package: ${header#"$prefix/usr/include/vorn/"} includes $included, which is not installed"
            missing=1
        fi
    done < <(sed -n 's/^#include "\(.*\)"/\1/p' "$header")
done < <(find "$prefix/usr/include/vorn" -name '*.h')
[ "$missing" = 0 ] || exit 1
werror=
[ "${VORN_WERROR:-OFF}" = ON ] && werror=-DCMAKE_CXX_FLAGS=-Werror
cmake -S examples -B "$prefix/build" -DCMAKE_PREFIX_PATH="$prefix/usr" -DCMAKE_BUILD_TYPE=RelWithDebInfo $werror \
    ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
cmake --build "$prefix/build" -j "$jobs"
ctest --test-dir "$prefix/build" --output-on-failure
