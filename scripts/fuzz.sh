#!/usr/bin/env bash
# Runs every fuzzer of the native sanitizer build for longer than CI does (which gives each 60 s):
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [WORKERS]      (default 300 s, 2 workers)
# Each target keeps its corpus in build/native/<folder>/<name>-corpus, as the CI runs do, so a
# long run leaves CI a better start, and starts from its seed folder as CI does. The fuzzers are
# the ones the build lists in build/native/fuzzers/. A crash stops that target with the input in
# build/native/fuzz-out; the run goes on with the next and ends failed.
set -e
cd "$(dirname "$0")/.."
seconds=${1:-300}
workers=${2:-2}
scripts/setup.sh
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)"
out=$PWD/build/native/fuzz-out
mkdir -p "$out"
status=0
for list in build/native/fuzzers/*.txt; do
  { read -r fuzzer; read -r corpus; read -r seeds; } <"$list"
  name=$(basename "$fuzzer")
  mkdir -p "$corpus"
  echo "fuzz: $name for ${seconds}s with $workers workers"
  result=clean
  # shellcheck disable=SC2086 # no seed folder is no argument
  if ! (cd "$out" && ASAN_OPTIONS=detect_leaks=1 "$fuzzer" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -fork="$workers" "$corpus" $seeds >"$out/$name.log" 2>&1); then
    result="a fault: see $out/$name.log and the crash-* input beside it"
    status=1
  fi
  # The fork mode's last progress line carries the executions so far and the faults it met.
  last=$(grep -E '^#[0-9]+: ' "$out/$name.log" | tail -n 1)
  execs=$(printf '%s' "$last" | sed -E 's/^#([0-9]+):.*/\1/')
  faults=$(printf '%s' "$last" | sed -nE 's/.*oom\/timeout\/crash: ([0-9\/]+).*/\1/p')
  echo "fuzz: $name: ${execs:-?} executions, oom/timeout/crash ${faults:-?}, $result"
done
exit $status
