#!/usr/bin/env bash
# Builds the optimised program (the release build tree) and makes what a user installs:
# build/package/Tavrin, the program folder as shipped (the programs, Framework.dll and the runtime
# DLLs, the Sys, Log, User, Data, Images and Sound folders with their shipped files), and
# build/package/Tavrin.zip of it. No test program, fixture or test state goes in.
# The binaries are stripped whole; their symbols and debugging information go to
# build/package/Tavrin-symbols.zip (one FILE.debug each), for reading crash reports.
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
echo "package: building the optimised program"
cmake --build --preset release -j "${JOBS:-$(nproc)}" --target tavrin_program
out=$PWD/build/package
rm -rf "$out"
cmake --install build/release --prefix "$out/Tavrin" >/dev/null
mkdir -p "$out/Tavrin-symbols"
for f in "$out/Tavrin"/*.exe "$out/Tavrin"/*.dll; do
  name=$(basename "$f")
  # The GCC runtime DLLs come stripped as they are; ours keep a link to their symbol file.
  case $name in lib*.dll) x86_64-w64-mingw32-strip --strip-all "$f"; continue ;; esac
  x86_64-w64-mingw32-objcopy --only-keep-debug "$f" "$out/Tavrin-symbols/$name.debug"
  # A full strip keeps what Windows needs: the export table of a DLL is not a symbol table.
  x86_64-w64-mingw32-strip --strip-all "$f"
  (cd "$out/Tavrin-symbols" && x86_64-w64-mingw32-objcopy --add-gnu-debuglink="$name.debug" "$f")
done
(cd "$out" && cmake -E tar cf Tavrin.zip --format=zip Tavrin && cmake -E tar cf Tavrin-symbols.zip --format=zip Tavrin-symbols)
du -sh "$out/Tavrin" | sed 's/\t.*//; s/^/package: program folder /'
echo "$out/Tavrin"
echo "$out/Tavrin.zip"
echo "$out/Tavrin-symbols.zip"
