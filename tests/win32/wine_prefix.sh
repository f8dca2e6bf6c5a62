#!/usr/bin/env bash
# Makes the wine prefix the Windows tests run in, once per build tree, under a
# Chinese locale so that wine's own controls (the message box) speak Chinese.
# usage: wine_prefix.sh PREFIX
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEDEBUG=-all LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
unset DISPLAY
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$prefix"
    wineboot -i >/dev/null 2>&1 || true
fi
# wineboot leaves a server running for a while; the tests start their own.
# One left running for good (wineserver -p, say by an interrupted benchmark)
# is stopped rather than waited for.
timeout 60 wineserver -w || wineserver -k
[ -f "$prefix/system.reg" ] || { echo "FAIL: wine made no prefix in $prefix"; exit 1; }
echo "wine prefix ready in $prefix"
