#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# the Windows build under Wine (headless), then the native sanitizer build with its fuzzers.
# scripts/run.sh uses the same Windows build tree; each test runs in a program folder of its own
# under build/ci/testhome (cmake/test-home.sh), where a failed test's folder is kept until the next run.
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=${JOBS:-$(nproc)}
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
rm -rf build/ci/testhome
# A kept-alive wineserver makes each test program start in about a second.
export WINEPREFIX=$PWD/build/ci/wineprefix
cmake/wine-prefix.sh "$WINEPREFIX"
WINEDEBUG=-all wineserver -p 600 || true
# Start Wine's own services now, with no inherited output: started by the first test, they
# would hold that test's output pipe open and CTest would wait for them.
WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
status=0
ctest --preset ci -j "$jobs" --timeout 600 || status=1
# The window tests of screens, trading and the shell once more as on a Korean Windows (code page
# 949, Korean dates), in a prefix of that locale.
(
  . scripts/korean-locale.sh
  korean_locale "$PWD/build/ci"
  export WINEPREFIX=$PWD/build/ci/wineprefix-ko
  cmake/wine-prefix.sh "$WINEPREFIX"
  WINEDEBUG=-all wineserver -p 600 || true
  WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
  passed=0
  ctest --preset ci -L korean -LE x11 -j "$jobs" --timeout 600 || passed=1
  WINEDEBUG=-all wineserver -k 2>/dev/null || true
  exit $passed
) || status=1
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs" --timeout 900 || status=1
WINEDEBUG=-all wineserver -k 2>/dev/null || true
exit $status
