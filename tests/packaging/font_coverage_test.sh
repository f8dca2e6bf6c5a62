#!/usr/bin/env bash
# Every text of the window drawn whole by each font package the Debian
# package lets stand for its fonts: for each, fontconfig sees that package's
# files alone, and the glyph test lays out every text with them.
# usage: font_coverage_test.sh PACKAGE_DIR GLYPHS_TEST   (PACKAGE_DIR: the folder build_deb.sh fills)
set -euo pipefail
packages=$1 glyphs_test=$2
depends=$(dpkg-deb -f "$packages"/*.deb Depends)
fonts=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | grep '^fonts-' || true)
if [ -z "$fonts" ]; then
    echo "FAIL: the package depends on no font package: $depends"
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for font in $fonts; do
    if ! files=$(dpkg -L "$font" 2>/dev/null | grep -E '\.(ttf|ttc|otf|pfb)$'); then
        echo "FAIL: $font, which the package allows, is not installed here to be checked"
        status=1
        continue
    fi
    mkdir -p "$work/$font/files" "$work/$font/cache"
    ln -s $files "$work/$font/files/"
    cat >"$work/$font/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$work/$font/files</dir>
  <cachedir>$work/$font/cache</cachedir>
</fontconfig>
CONF
    echo "with $font alone:"
    if ! FONTCONFIG_FILE="$work/$font/fonts.conf" QT_QPA_PLATFORM=offscreen "$glyphs_test" 2>&1 | sed 's/^/  /'; then
        status=1
    fi
done
exit $status
