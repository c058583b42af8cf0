#!/usr/bin/env bash
# Renders a Windows program of the build in a real window under Xvfb and writes a PNG.
#   scripts/screenshot.sh [--title TEXT] [--wait SECONDS] [--size WxH] OUT.png PROGRAM.exe [ARGS...]
# With --title the shot waits for a top-level window whose title contains TEXT and crops to it;
# without, it shoots the whole screen after --wait seconds (default 3).
set -e
title= wait=3 size=1280x800
while [ $# -gt 0 ]; do
  case $1 in
    --title) title=$2; shift 2 ;;
    --wait) wait=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    *) break ;;
  esac
done
out=$1; exe=$2; shift 2
[ -n "$out" ] && [ -n "$exe" ] || { echo "usage: $0 [--title T] [--wait S] OUT.png PROGRAM.exe [ARGS...]" >&2; exit 2; }
here=$(cd "$(dirname "$0")/.." && pwd)
bindir=$(cd "$(dirname "$exe")" && pwd)
export WINEPREFIX=${SHOT_PREFIX:-$(dirname "$bindir")/wineprefix-x11}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The locale of scripts/run.sh, whose prefix this is.
. "$here/scripts/korean-locale.sh"
korean_locale "$(dirname "$bindir")"
DISPLAY_DRIVER=x11 "$here/cmake/wine-prefix.sh" "$WINEPREFIX"

. "$here/scripts/virtual-screen.sh"
app=
# Under set -e a failing step would end the clean-up early: every step may fail.
cleanup() { kill $app 2>/dev/null || true; wineserver -k 2>/dev/null || true; stop_virtual_screen; wait 2>/dev/null || true; }
trap cleanup EXIT
trap 'exit 130' INT TERM
start_virtual_screen "$size"
disp=$DISPLAY
(cd "$bindir" && exec wine "$bindir/$(basename "$exe")" "$@") >/dev/null 2>&1 &
app=$!

geom=
if [ -n "$title" ]; then
  for _ in $(seq 1 $((wait * 10 + 100))); do
    id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$title" | grep -v 'has no name' | head -1 | awk '{print $1}')
    [ -z "$id" ] && id=$(xwininfo -root -tree 2>/dev/null | grep -F "$title" | head -1 | awk '{print $1}')
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "no window titled '$title' appeared" >&2; exit 1; }
  sleep "$wait"
  eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X/{print "x="$4} /Absolute upper-left Y/{print "y="$4} /Width:/{print "w="$2} /Height:/{print "h="$2}')"
  geom="-crop ${w}x${h}+${x}+${y} +repage"
else
  sleep "$wait"
fi
# The screen in one read: xwd -root reads the windows of one program through the lowest of them
# and returns a box over another window of the program black (README).
import -display "$disp" -window root png:- | convert png:- $geom "$out"
echo "$out"
