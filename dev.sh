#!/usr/bin/env bash
# Sets up this machine (installs what is missing), builds, then:
#   ./dev.sh run    opens the calculator (installing only what it needs)
#   ./dev.sh check  runs the unit and Qt tests: the quick loop
#   ./dev.sh test   runs every test
#   ./dev.sh reproduce
#                   builds the packages and the page twice from clean clones
#                   of HEAD and names any file that differs
set -euo pipefail
cd "$(dirname "$0")"

# What building and running the Qt window needs, and its unit and Qt tests.
window_packages=(
    cmake ninja-build g++ pkg-config dpkg-dev
    qt6-base-dev libgl-dev fonts-arphic-uming libfast-float-dev libdragonbox-dev
)
quick_packages=("${window_packages[@]}" libgtest-dev libbenchmark-dev)
packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev
    fonts-arphic-uming fonts-arphic-gbsn00lp
    libgtest-dev libbenchmark-dev
    xvfb xdotool xclip dbus dbus-x11 at-spi2-core python3-pyatspi python3-xlib
    orca openbox speech-dispatcher speech-dispatcher-espeak-ng espeak-ng libao4
    desktop-file-utils appstream binutils-mingw-w64-x86-64 dpkg-dev file lintian man-db
    clang clang-14 libclang-rt-14-dev locales strace
    g++-mingw-w64-x86-64-posix wine wine64
    emscripten esbuild terser zopfli libfast-float-dev libdragonbox-dev chromium
)

# The tests run once more where the decimal separator is a comma; wine's own
# controls speak Chinese in a Chinese locale.
comma_locale=de_DE.UTF-8
locales=(de_DE "$comma_locale" zh_CN zh_CN.UTF-8)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs what is missing of the packages named, all of them by default.
setup() {
    local missing=() p wanted=("$@")
    ((${#wanted[@]})) || wanted=("${packages[@]}")
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if ((!$#)); then
        command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)
    fi
    if ((${#missing[@]})); then
        echo "Installing ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    ((!$#)) || return 0
    local i
    for ((i = 0; i < ${#locales[@]}; i += 2)); do
        if ! locale -a 2>/dev/null | grep -qix "${locales[i]}\.utf-\?8"; then
            as_root localedef -i "${locales[i]}" -f UTF-8 "${locales[i + 1]}"
        fi
    done
}

build() {
    cmake --preset "$1"
    cmake --build --preset "$1"
}

case "${1:-}" in
run)
    setup "${window_packages[@]}"
    build window
    exec build-window/qt/orvelkin-damage-calculator
    ;;
check)
    setup "${quick_packages[@]}"
    build default
    ctest --preset default -L quick
    ;;
test)
    setup
    build default
    ctest --preset default
    LC_ALL=$comma_locale ctest --preset default
    # The Windows program, cross-built and run under wine.
    build windows
    ctest --preset windows
    # The web page: the calculation as WebAssembly under node, the page in
    # Chromium (driven by the pinned playwright-core).
    build web
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    ctest --preset web
    # Clang with AddressSanitizer and UBSan: every test again, plus a short
    # run of each fuzzer.
    build sanitize
    ctest --preset sanitize
    # Two clean builds of HEAD, byte for byte.
    tests/reproduce.sh
    ;;
reproduce)
    setup
    tests/reproduce.sh
    ;;
*)
    echo "usage: $0 run|check|test|reproduce" >&2
    exit 2
    ;;
esac
