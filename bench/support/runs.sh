#!/usr/bin/env bash
# Runs one bench N times at each named rate (scripts/bench.sh NAME, one rate a run) and
# summarises the set with the bench's own bench/NAME/summary.py: min / median / max of each
# figure and how many runs met each target.
# Usage: bench/support/runs.sh NAME [RUNS] [RATE...]   (default 10 runs of 10000 and 50000)
#        TAVRIN_BENCH_SECONDS=N bench/support/runs.sh NAME   (seconds a run; default 60)
#        bench/support/runs.sh NAME --summary DIR            (summarise the logs of an earlier set)
# Each run's log, with the load average before and after it, goes to build/release/NAME-runs/.
set -e
cd "$(dirname "$0")/../.."
name=${1:?usage: bench/support/runs.sh NAME [RUNS] [RATE...]}
shift
if [ "${1:-}" = --summary ]; then
  exec python3 "bench/$name/summary.py" "$2"
fi
runs=${1:-10}
shift || true
rates=("$@")
[ ${#rates[@]} -gt 0 ] || rates=(10000 50000)
out=build/release/$name-runs/$(date -u +%Y%m%d-%H%M%S)
mkdir -p "$out"
export TAVRIN_BENCH_SECONDS=${TAVRIN_BENCH_SECONDS:-60}
for rate in "${rates[@]}"; do
  for i in $(seq "$runs"); do
    log=$out/$rate-$i.log
    echo "== rate $rate run $i of $runs -> $log"
    {
      echo "load before run: $(cut -d' ' -f1-3 /proc/loadavg)"
      TAVRIN_BENCH_RATE=$rate scripts/bench.sh "$name" 2>&1
      echo "load after run: $(cut -d' ' -f1-3 /proc/loadavg)"
    } >"$log" 2>&1 || echo "run $i at $rate failed (see $log)"
  done
done
python3 "bench/$name/summary.py" "$out" | tee "$out/summary.md"
