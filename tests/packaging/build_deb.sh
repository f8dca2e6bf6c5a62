#!/usr/bin/env bash
# Builds the Debian package once for the tests that look at it (ctest's
# fixture deb_package_built), into OUT_DIR.
# usage: build_deb.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(realpath "$1") out=$2
rm -rf "$out"
mkdir -p "$out"
cd "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null
ls "$out"/*.deb
