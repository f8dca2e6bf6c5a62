#!/usr/bin/env bash
# Runs the end-to-end session (open, type, calculate, close) under strace and
# fails if the program opens any file for writing or any socket other than
# a local one (the X server and the session bus are reached through local
# sockets).
# usage: touch_test.sh PROGRAM      exit 77 (skipped) where no X server can be started
set -uo pipefail
program=$1
here=$(dirname "$(realpath "$0")")
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# LeakSanitizer cannot run under ptrace; the other test runs look for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$here/run.sh" strace -f -qq -o "$log" -e trace=open,openat,openat2,creat,socket "$program"
status=$?
[ "$status" -eq 0 ] || exit "$status"

# Writes that a system library makes on its own account, each with its reason.
allowed=(
    # fontconfig refreshes its per-user cache when a font folder is newer than it.
    '/\.cache/fontconfig/'
)

grep -q 'libQt6Widgets' "$log" || { echo "FAIL: strace saw nothing of the program"; exit 1; }

writes=$(grep -E '(open|openat|openat2)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)|creat\(' "$log")
for pattern in "${allowed[@]}"; do
    writes=$(grep -vE "$pattern" <<<"$writes")
done
sockets=$(grep -E 'socket\(' "$log" | grep -v 'socket(AF_UNIX')

failed=0
if [ -n "$writes" ]; then
    echo "FAIL: the program opened files for writing:"
    echo "$writes"
    failed=1
fi
if [ -n "$sockets" ]; then
    echo "FAIL: the program opened sockets beyond local ones:"
    echo "$sockets"
    failed=1
fi
[ "$failed" -eq 0 ] && echo "the program wrote no file and opened no network socket"
exit "$failed"
