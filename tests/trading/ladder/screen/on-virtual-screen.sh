#!/usr/bin/env bash
# on-virtual-screen.sh PROGRAM [ARGS...]
# Runs a test program of the build in real X windows: on a virtual screen of its own (Xvfb,
# 1280x800), through Wine's X11 driver in a prefix kept for such tests, from a program folder of
# its own (cmake/test-home.sh). The program finds this folder's screen comparison script in
# TAVRIN_SCREEN_COMPARE.
set -eu
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../../.." && pwd)
program=$1
build=$(dirname "$(cd "$(dirname "$program")" && pwd)")
export WINEPREFIX=$build/wineprefix-x11test WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
DISPLAY_DRIVER=x11 "$root/cmake/wine-prefix.sh" "$WINEPREFIX"
. "$root/scripts/virtual-screen.sh"
trap 'wineserver -k 2>/dev/null || true; stop_virtual_screen' EXIT
start_virtual_screen 1280x800
export DISPLAY_DRIVER=x11
export TAVRIN_SCREEN_COMPARE=$here/compare-with-screen.sh
status=0
"$root/cmake/test-home.sh" "$@" || status=$?
exit $status
