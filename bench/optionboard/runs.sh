#!/usr/bin/env bash
# Runs the option board bench N times at each named rate and summarises them (bench/support/runs.sh).
# Usage: bench/optionboard/runs.sh [RUNS] [RATE...]   (default 10 runs of 10000 and 50000)
#        bench/optionboard/runs.sh --summary DIR      (summarise the logs of an earlier set)
exec "$(dirname "$0")/../support/runs.sh" optionboard "$@"
