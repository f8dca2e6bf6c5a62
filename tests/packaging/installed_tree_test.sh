#!/usr/bin/env bash
# Installs the build into a scratch prefix and holds what lands there against
# what desktops expect: the entry and the metainfo pass their validators, and
# the entry's icon and program are installed under the names it gives.
# usage: installed_tree_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$desktop" ] || fail "no desktop entry $desktop"
[ -f "$metainfo" ] || fail "no metainfo $metainfo"

# desktop-file-validate exits 0 even when it reports errors.
report=$(desktop-file-validate "$desktop" 2>&1) || true
[ -n "$report" ] && echo "$report"
grep -q 'error:' <<<"$report" && fail "desktop-file-validate reported errors"

appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"

exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not installed in bin/"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = "$id" ] || fail "Icon=$icon is not the application id"
for file in icons/hicolor/{16x16,24x24,32x32,48x48,64x64,256x256}/apps/"$icon.png" "icons/hicolor/scalable/apps/$icon.svg"; do
    [ -f "$prefix/share/$file" ] || fail "no $file"
done
# Each size of the theme a 32-bit render with alpha, 48 x 48 too: a palette
# image with a one-bit mask draws a stepped outline.
for size in 16 24 32 48 64 256; do
    kind=$(file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png")
    grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" <<<"$kind" || fail "the ${size}x${size} icon is $kind"
done
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch $id.desktop"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "the installed tree is complete and valid"
