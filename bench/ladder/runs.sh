#!/usr/bin/env bash
# Runs the ladder bench N times at each named rate and summarises them (bench/support/runs.sh).
# Usage: bench/ladder/runs.sh [RUNS] [RATE...]   (default 10 runs of 10000 and 50000)
#        TAVRIN_BENCH_SECONDS=N bench/ladder/runs.sh   (seconds a run; default 60)
#        bench/ladder/runs.sh --summary DIR            (summarise the logs of an earlier set)
exec "$(dirname "$0")/../support/runs.sh" ladder "$@"
