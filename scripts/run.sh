#!/usr/bin/env bash
# Installs what is missing, builds (the build tree scripts/test.sh uses), installs the program into
# build/ci/install as a user has it, and starts it there through its Updater under Wine, against
# the bundled test trading server on loopback.
# Uses $DISPLAY when set. Without one the program runs on a virtual screen (Xvfb) on a free display,
# and that screen and every Wine program on it are stopped when the program ends.
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j "${JOBS:-$(nproc)}"
install=$PWD/build/ci/install
cmake --install build/ci --prefix "$install" >/dev/null
export WINEPREFIX=$PWD/build/ci/wineprefix-x11 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
DISPLAY_DRIVER=x11 cmake/wine-prefix.sh "$WINEPREFIX"

if [ -z "${DISPLAY:-}" ]; then
  xlog=$(mktemp) xnum=$(mktemp)
  # Xvfb picks a display nobody holds and writes its number once it accepts clients.
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$xnum" 2>"$xlog" &
  xvfb=$!
  stop() {
    wineserver -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -f "$xlog" "$xnum"
  }
  trap stop EXIT
  trap 'exit 130' INT TERM
  for _ in $(seq 1 100); do
    [ -s "$xnum" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$xnum" ] || { echo "run: the virtual screen did not start:" >&2; cat "$xlog" >&2; exit 1; }
  export DISPLAY=:$(tr -dc 0-9 <"$xnum")
  echo "run: no DISPLAY, so the program runs on the virtual screen $DISPLAY (README: seeing and using it)"
fi
tools/demo/run-demo.sh "$install"
