#!/usr/bin/env bash
# The command line answers on a terminal with no display at all: --help and
# --version print and exit 0, anything else the program does not know is
# refused with one line and the help, exit 2. None of them opens a window.
# usage: command_line_test.sh PROGRAM
set -uo pipefail
program=$1
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

failures=0
# arguments | exit status | text on stdout | first line on stderr
while IFS='|' read -r args status stdout stderr; do
    # No display and no platform override: reaching the window system fails.
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" $args >"$out" 2>"$err" </dev/null
    got=$?
    problem=
    [ "$got" -eq "$status" ] || problem+=" exit $got, expected $status;"
    [ -z "$stdout" ] || grep -qF -- "$stdout" "$out" || problem+=" stdout lacks '$stdout';"
    if [ -n "$stderr" ]; then
        [ "$(head -n1 "$err")" = "$stderr" ] || problem+=" stderr begins '$(head -n1 "$err")';"
        grep -qF -- 'Usage:' "$out" || problem+=" no help after the error;"
    elif [ -s "$err" ]; then
        problem+=" stderr: $(head -n1 "$err");"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL: '$args':$problem"
        failures=$((failures + 1))
    fi
done <<'CASES'
--version|0|orvelkin-damage-calculator 1.00|
-v|0|orvelkin-damage-calculator 1.00|
--help|0|Usage:|
-h|0|--version|
-style fusion --version|0|orvelkin-damage-calculator 1.00|
--bogus|2||Unknown option 'bogus'.
-x|2||Unknown option 'x'.
surplus|2||Unexpected argument 'surplus'.
CASES

[ "$failures" -eq 0 ] || exit 1
echo "the command line answers without a display"
