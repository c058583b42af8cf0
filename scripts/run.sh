#!/usr/bin/env bash
# Installs what is missing, builds (the build tree scripts/test.sh uses), installs the program into
# build/ci/install as a user has it, and starts it there through its Updater under Wine, against
# the bundled test trading server on loopback. Its arguments go to tools/demo/run-demo.sh (--admin).
# Uses $DISPLAY when set. Without one the program runs on a virtual screen (Xvfb) on a free display,
# and that screen and every Wine program on it are stopped when the program ends.
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset ci >/dev/null
# Only what the run needs; scripts/test.sh builds the tests.
echo "run: building the program (Tavrin, Updater, Clock, Admpane, Custpane, their DLLs), the test trading server and the staff library"
cmake --build --preset ci -j "${JOBS:-$(nproc)}" --target tavrin_run
install=$PWD/build/ci/install
cmake --install build/ci --prefix "$install" >/dev/null
export WINEPREFIX=$PWD/build/ci/wineprefix-x11 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# As on a Korean Windows: code page 949, Korean dates.
. scripts/korean-locale.sh
korean_locale "$PWD/build/ci"
DISPLAY_DRIVER=x11 cmake/wine-prefix.sh "$WINEPREFIX"

if [ -z "${DISPLAY:-}" ]; then
  . scripts/virtual-screen.sh
  # Everything Wine ran on the screen goes with it.
  trap 'wineserver -k 2>/dev/null || true; stop_virtual_screen' EXIT
  trap 'exit 130' INT TERM
  start_virtual_screen 1280x800
  echo "run: no DISPLAY, so the program runs on the virtual screen $DISPLAY (README: seeing and using it)"
fi
tools/demo/run-demo.sh "$@" "$install"
