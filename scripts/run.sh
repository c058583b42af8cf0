#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tavrin through its Updater under Wine, against the
# bundled test trading server on loopback. Uses $DISPLAY when set, else a virtual screen (Xvfb).
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"
bin=$PWD/build/windows/bin
export WINEPREFIX=$PWD/build/windows/wineprefix-x11 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
DISPLAY_DRIVER=x11 cmake/wine-prefix.sh "$WINEPREFIX"
if [ -z "$DISPLAY" ]; then
  Xvfb :77 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  export DISPLAY=:77
  echo "no DISPLAY: running on the virtual screen :77 (scripts/screenshot.sh takes pictures)"
fi
if [ -x tools/demo/run-demo.sh ]; then
  exec tools/demo/run-demo.sh "$bin"
fi
cd "$bin" && exec wine ./Tavrin.exe
