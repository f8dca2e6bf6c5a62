#!/usr/bin/env bash
# Builds the Debian package and looks inside without installing it: its
# library dependencies come from shlibdeps, and it holds just the program,
# its entry, metainfo and icons under /usr.
# usage: deb_package_test.sh PACKAGE_DIR APP_ID   (the folder build_deb.sh fills)
set -euo pipefail
deb=$(ls "$1"/*.deb) id=$2

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library"
done
# The font packages it allows are checked glyph by glyph by font_coverage_test.sh.
[ "$(dpkg-deb -f "$deb" Version)" = "1.00" ] || fail "version is not 1.00"

files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./||' | sort)
expected=$(printf '%s\n' \
    usr/bin/orvelkin-damage-calculator \
    usr/bin/orvelkin-damage-table \
    usr/share/doc/orvelkin-damage-calculator/changelog.gz \
    usr/share/doc/orvelkin-damage-calculator/copyright \
    usr/share/man/man1/orvelkin-damage-calculator.1.gz \
    usr/share/man/man1/orvelkin-damage-table.1.gz \
    "usr/share/applications/$id.desktop" \
    usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,256x256}/apps/"$id.png" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" \
    "usr/share/metainfo/$id.metainfo.xml" | sort)
if [ "$files" != "$expected" ]; then
    fail "unexpected contents"
    diff <(echo "$expected") <(echo "$files") || true
fi

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "$(basename "$deb") holds the expected files and dependencies"
