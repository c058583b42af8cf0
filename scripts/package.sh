#!/usr/bin/env bash
# Builds (the build tree scripts/test.sh and scripts/run.sh use) and makes what a user installs:
# build/package/Tavrin, the program folder as shipped (the programs, Framework.dll and the runtime
# DLLs, the Sys, Log, User, Data, Images and Sound folders with their shipped files), and
# build/package/Tavrin.zip of it. No test program, fixture or test state goes in.
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j "${JOBS:-$(nproc)}"
out=$PWD/build/package
rm -rf "$out"
cmake --install build/ci --prefix "$out/Tavrin" >/dev/null
# The debugging information stays in the build; the exported names stay in the DLLs.
find "$out/Tavrin" -maxdepth 1 \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-debug {} +
(cd "$out" && cmake -E tar cf Tavrin.zip --format=zip Tavrin)
echo "$out/Tavrin"
echo "$out/Tavrin.zip"
