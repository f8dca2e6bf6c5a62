#!/usr/bin/env bash
# Builds the release artefacts twice, from two clean clones of one commit,
# and compares them byte for byte, naming every file that differs: the Debian
# package, the Windows zip and the exe inside it, and the web page's folder.
# The two builds differ in all that must not matter: where the clone sits,
# when it is built, the umask, the locale and the time zone.
#
# usage: tests/reproduce.sh [COMMIT]      (default: HEAD; needs ./dev.sh's set-up)
set -euo pipefail

repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse --verify "${1:-HEAD}^{commit}")
work=$(mktemp -d "${TMPDIR:-/tmp}/reproduce.XXXXXX")
# Kept when anything differs, to look into.
trap 'if [ "${status:-1}" -eq 0 ]; then rm -rf "$work"; else echo "Both builds are left in $work" >&2; fi' EXIT

# build DIR: clones the commit into DIR and builds every artefact there.
build() {
    local src=$1
    git clone -q --no-hardlinks "$repo" "$src"
    git -C "$src" checkout -q --detach "$commit"
    cd "$src"
    # The tests and benchmarks are left out: they ship in no artefact.
    local preset
    for preset in default windows web; do
        cmake --preset "$preset" -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF >build-$preset.log 2>&1 &&
            cmake --build --preset "$preset" >>build-$preset.log 2>&1 ||
            { cat build-$preset.log >&2; echo "the $preset build failed in $src" >&2; return 1; }
    done
    (cd build && cpack >>../build-default.log 2>&1) && (cd build-windows && cpack >>../build-windows.log 2>&1) ||
        { echo "cpack failed in $src" >&2; return 1; }
}

echo "Building $commit twice"
(umask 022 && export LC_ALL=C.UTF-8 TZ=UTC && build "$work/first/src")
# Another place, another second, and another umask, locale and time zone.
sleep 1
(umask 077 && export LC_ALL=zh_CN.UTF-8 TZ=Pacific/Kiritimati && build "$work/second/a/longer/path/src")

first=$work/first/src
second=$work/second/a/longer/path/src
compare=$repo/tests/packaging/compare_artefacts.py
status=0
deb=$(basename "$(ls "$first"/build/*.deb)")
zip=$(basename "$(ls "$first"/build-windows/*.zip)")
python3 "$compare" "$first/build/$deb" "$second/build/$deb" || status=1
python3 "$compare" "$first/build-windows/$zip" "$second/build-windows/$zip" || status=1
# The exe as built, before cpack strips it for the zip.
python3 "$compare" "$first/build-windows/win32/orvelkin-damage-calculator.exe" \
    "$second/build-windows/win32/orvelkin-damage-calculator.exe" || status=1
python3 "$compare" "$first/build-web/web/page" "$second/build-web/web/page" || status=1
exit "$status"
