#!/usr/bin/env bash
# Runs the real program as a player meets it: on an X server and a session bus
# of its own, typed into and clicked with xdotool, read from outside the
# process through the accessibility bus.
# usage: run.sh [--driver SCRIPT] [WRAPPER...] PROGRAM [ARGUMENTS...]
#   SCRIPT (drive.py beside this file by default) gets the rest as arguments.
#   Exit 77 (skipped) where no X server can be started.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
driver=$here/drive.py
if [ "${1:-}" = --driver ]; then
    driver=$2
    shift 2
fi

if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed, so no X server can be started"
    exit 77
fi

runtime=$(mktemp -d)
xvfb_pid=
cleanup() {
    # Wait for the server to go, or the next one on this display may lose
    # its socket to this one's shutdown.
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT

# Xvfb writes the display number it chose once it accepts clients.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$runtime/display" 2>"$runtime/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$runtime/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$runtime/display" ]; then
    echo "SKIP: Xvfb could not start an X server:"
    cat "$runtime/xvfb.log"
    exit 77
fi

export DISPLAY=":$(head -n1 "$runtime/display")"
export XDG_RUNTIME_DIR="$runtime"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_QPA_PLATFORM=xcb
export NO_AT_BRIDGE=0
dbus-run-session -- /usr/bin/python3 "$driver" "$@"
