#!/usr/bin/env bash
# Compiles the Windows resource script with the MinGW resource compiler and
# reads the object back, to check the icon and the version block that
# Windows shows in the program file's properties.
# usage: windows_resource_test.sh RESOURCE.rc SOURCE_DIR
set -euo pipefail
rc=$1 source=$2
windres=x86_64-w64-mingw32-windres
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$windres" --preprocessor=cpp -c 65001 -I "$source" -i "$rc" -o "$work/resources.o"
"$windres" -J coff -i "$work/resources.o" -O rc > "$work/decompiled.rc"

failures=0
expect() {
    grep -qF -- "$1" "$work/decompiled.rc" || { echo "FAIL: no line with: $1"; failures=$((failures + 1)); }
}
expect 'LANGUAGE 4, 2'
expect 'FILEVERSION 1, 0, 0, 0'
expect 'PRODUCTVERSION 1, 0, 0, 0'
expect 'FILETYPE 0x1'
expect 'BLOCK "080404B0"'
expect 'VALUE "FileVersion", "1.00"'
expect 'VALUE "ProductVersion", "1.00"'
expect 'VALUE "Translation", 0x804, 1200'
# "Orvelkin-傷害計算", decoded from UTF-8.
expect 'VALUE "ProductName", L"Orvelkin-\x50b7\x5bb3\x8a08\x7b97"'
expect 'VALUE "OriginalFilename", "orvelkin-damage-calculator.exe"'
# "© 2026 Orvelkin 地图组, MIT licence": a holder, a year and the licence.
expect 'VALUE "LegalCopyright", L"\251 2026 Orvelkin \x5730\x56fe\x7ec4, MIT licence"'
# One 48 x 48 icon of 8 bits a pixel: 256 colours.
expect '"\060\060\000\000", 1, 8,'

if [ "$failures" -ne 0 ]; then
    cat "$work/decompiled.rc" | grep -v '^  0x' >&2
    exit 1
fi
echo "the resource script compiles to the expected icon and version block"
