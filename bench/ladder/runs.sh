#!/usr/bin/env bash
# Runs the ladder bench N times at each named rate (scripts/bench.sh ladder, one rate a run) and
# summarises them: min / median / max of each figure and how many runs met each target.
# Usage: bench/ladder/runs.sh [RUNS] [RATE...]   (default 10 runs of 10000 and 50000)
#        TAVRIN_BENCH_SECONDS=N bench/ladder/runs.sh   (seconds a run; default 60)
#        bench/ladder/runs.sh --summary DIR            (summarise the logs of an earlier set)
# Each run's log, with the load average before and after it, goes to build/release/ladder-runs/.
set -e
cd "$(dirname "$0")/../.."
if [ "${1:-}" = --summary ]; then
  exec python3 bench/ladder/summary.py "$2"
fi
runs=${1:-10}
shift || true
rates=("$@")
[ ${#rates[@]} -gt 0 ] || rates=(10000 50000)
out=build/release/ladder-runs/$(date -u +%Y%m%d-%H%M%S)
mkdir -p "$out"
export TAVRIN_BENCH_SECONDS=${TAVRIN_BENCH_SECONDS:-60}
for rate in "${rates[@]}"; do
  for i in $(seq "$runs"); do
    log=$out/$rate-$i.log
    echo "== rate $rate run $i of $runs -> $log"
    {
      echo "load before run: $(cut -d' ' -f1-3 /proc/loadavg)"
      TAVRIN_BENCH_RATE=$rate scripts/bench.sh ladder 2>&1
      echo "load after run: $(cut -d' ' -f1-3 /proc/loadavg)"
    } >"$log" 2>&1 || echo "run $i at $rate failed (see $log)"
  done
done
python3 bench/ladder/summary.py "$out" | tee "$out/summary.md"
