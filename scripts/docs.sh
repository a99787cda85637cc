#!/usr/bin/env bash
# Builds the API reference from the /// comments: scripts/docs.sh [output folder]
# (default build/docs; open <folder>/html/index.html). The framework's public headers must give
# doxygen no warning: that pass fails the script; the platform's are then added as reference.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/docs}")
mkdir -p "$out/check"
export VORN_DOCS_ROOT=$PWD
# The framework alone, warnings as errors.
VORN_DOCS_OUT="$out/check" VORN_DOCS_INPUT=framework VORN_DOCS_WARN_AS_ERROR=FAIL_ON_WARNINGS \
    doxygen docs/Doxyfile || {
    echo "docs: the framework's headers give doxygen warnings:" >&2
    cat "$out/check/warnings.txt" >&2
    exit 1
}
if [ -s "$out/check/warnings.txt" ]; then
    cat "$out/check/warnings.txt" >&2
    exit 1
fi
rm -rf "$out/check"
# The whole reference: framework and platform.
VORN_DOCS_OUT="$out" VORN_DOCS_INPUT="framework platform" VORN_DOCS_WARN_AS_ERROR=NO \
    doxygen docs/Doxyfile
echo "docs: $out/html/index.html ($(wc -l < "$out/warnings.txt") platform warnings)"
