#!/usr/bin/env bash
# test-home.sh PROGRAM [ARGS...]
# Runs a test program of the build under Wine from a program folder of its own, made for this run
# under the build's testhome/: the shipped programs, libraries and data folders of the build's
# program folder are copied in, the other programs (tests, helpers) linked. Whatever the test
# writes (users' folders, login.ini, layouts, server.ini, logs) stays there, so the build's program
# folder keeps only what the build put there. The folder is removed when the test passes and kept,
# with its path printed, when it fails, until a run of the same program half an hour later.
set -eu
program=$1
shift
bindir=$(cd "$(dirname "$program")" && pwd)
build=$(dirname "$bindir")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$build/testhome"
# A folder kept from an earlier failed run of this program goes: each holds copies of the
# programs, and a day of red runs would fill the disk. Tests running beside this one remove their
# own folders meanwhile, which find reports as errors: they must not fail this test.
find "$build/testhome" -mindepth 1 -maxdepth 1 -name "$(basename "$program" .exe).*" -mmin +30 -exec rm -rf {} + 2>/dev/null || true
home=$(mktemp -d "$build/testhome/$(basename "$program" .exe).XXXXXX")
declare -A shipped=()
if [ -f "$build/shipped.txt" ]; then
  while read -r f; do [ -n "$f" ] && shipped[$f]=1; done <"$build/shipped.txt"
fi
for f in "$bindir"/*.exe "$bindir"/*.dll; do
  name=$(basename "$f")
  # A copy where a test might write over the file (an update replaces a program in place);
  # a link for the rest, which nothing writes.
  if [ -n "${shipped[$name]:-}" ] || [[ $name == lib*.dll ]]; then
    cp -p "$f" "$home/"
  else
    ln "$f" "$home/" 2>/dev/null || cp -p "$f" "$home/"
  fi
done
for d in Sys Data Images Sound; do
  [ -d "$bindir/$d" ] && cp -rp "$bindir/$d" "$home/"
done
mkdir -p "$home/Log" "$home/User"
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
status=0
(cd "$home" && exec "$here/wine-run.sh" "$home/$(basename "$program")" "$@") || status=$?
if [ $status -eq 0 ]; then
  rm -rf "$home"
else
  echo "test-home: the program folder of this run is kept in $home" >&2
fi
exit $status
