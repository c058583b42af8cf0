#!/usr/bin/env bash
# Runs every fuzzer of the native sanitizer build for longer than CI does (which gives each 60 s):
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [WORKERS]      (default 300 s, 2 workers)
# Each target keeps its corpus in build/native/<folder>/<name>-corpus, as the CI runs do, so a
# long run leaves CI a better start. A crash stops the run with the input in build/native/fuzz-out.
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
for fuzzer in $(find build/native -type f -name '*_fuzzer' -perm -u+x | sort); do
  name=$(basename "$fuzzer")
  corpus=$(dirname "$fuzzer")/$name-corpus
  mkdir -p "$corpus"
  echo "fuzz: $name for ${seconds}s with $workers workers"
  if ! (cd "$out" && ASAN_OPTIONS=detect_leaks=1 "$OLDPWD/$fuzzer" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -fork="$workers" "$OLDPWD/$corpus" >"$out/$name.log" 2>&1); then
    echo "fuzz: $name found a fault; see $out/$name.log and the crash-* input beside it"
    status=1
  fi
done
exit $status
