#!/usr/bin/env bash
# Holds the Debian package to Debian's own checker: lintian may report no
# error and no warning, nor a missing hardening flag among its pedantic tags (it looks at the copyright file, the changelog, the
# section and the manual page among the rest), and the manual page formats
# without a warning of its own.
# usage: lintian_test.sh PACKAGE_DIR BUILD_DIR PROGRAM_NAME HARDENED FORTIFIED
#   PACKAGE_DIR: the folder build_deb.sh fills; HARDENED: ON where the build
#   took the hardening flags (not the sanitizer build, whose checks they
#   would get in the way of); FORTIFIED: ON where it was also optimised,
#   which fortified calls need
set -euo pipefail
packages=$1 build=$(realpath "$2") name=$3 hardened=$4 fortified=${5:-$4}

failures=0
# lintian warns that it runs as root, which the tests here do.
lintian --fail-on error,warning --tag-display-limit 0 "$packages"/*.deb 2> >(grep -v 'root privileges' >&2) \
    || { echo "FAIL: lintian"; failures=$((failures + 1)); }

# Its pedantic checks too, for the hardening the program is built with:
# fortified functions and bind-now.
# The table program's library calls all take sizes known only at run time
# (buffers it reads into and copies between), so nothing in it can be
# fortified and lintian says so of a program built with the flag; the window
# must have fortified calls.
hardening=$(lintian --pedantic -I --tag-display-limit 0 "$packages"/*.deb 2>/dev/null | grep 'hardening-' \
            | grep -v 'hardening-no-fortify-functions \[usr/bin/orvelkin-damage-table\]' || true)
if [ "$fortified" != ON ]; then
    hardening=$(grep -v 'hardening-no-fortify-functions' <<<"$hardening" || true)
fi
if [ "$hardened" = ON ] && [ -n "$hardening" ]; then
    echo "FAIL: the program lacks hardening:"
    echo "$hardening"
    failures=$((failures + 1))
fi

for page in "$build"/packaging/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "FAIL: the manual page $(basename "$page"):"
        echo "$warnings"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "lintian and man accept the package and its manual page"
