#!/usr/bin/env bash
# Builds the optimised (release) preset and runs every benchmark under Wine, then prints one
# table of their figures. Each benchmark prints its own details and, for the table, lines of the
# form "FIGURE<TAB>what<TAB>value<TAB>limit, same run<TAB>ratio<TAB>target".
# The pushes of the receive, ladder, option board, chart and loss-cut benches come from the native
# push sender (bench/receive/PushSender.cpp), built here and run in a process of its own.
# Usage: scripts/bench.sh [name...]   (names: receive market grid startup optionboard ladder chart losscut; default all)
#        TAVRIN_BENCH_SECONDS=N scripts/bench.sh ladder chart losscut   (their runs at each rate; default 60)
#        scripts/bench.sh soak [OUTDIR]   (the installed program for half an hour: bench/soak/run-soak.sh)
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ "${1:-}" = soak ]; then
  shift
  exec bench/soak/run-soak.sh "$@"
fi
benches=("$@")
[ ${#benches[@]} -gt 0 ] || benches=(receive market grid startup optionboard ladder chart losscut)
targets=()
for b in "${benches[@]}"; do targets+=("${b}_bench"); done
cmake --preset release >/dev/null
cmake --build --preset release -j 6 --target "${targets[@]}"
bin=$PWD/build/release/bin
export WINEPREFIX=$PWD/build/release/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cmake/wine-prefix.sh "$WINEPREFIX"
# A kept-alive wineserver: no benchmark pays for its start, and the receive bench can find it.
wineserver -p 600 </dev/null >/dev/null 2>&1 || true
wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
# The wineserver of this prefix works in a folder named after the prefix's device and inode; its
# CPU time belongs to what the receive path costs, so the receive bench reads it.
server_dir=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
for p in /proc/[0-9]*; do
  if [ "$(basename "$(readlink "$p/cwd" 2>/dev/null)")" = "$server_dir" ]; then
    export TAVRIN_WINESERVER_PID=${p#/proc/}
  fi
done
out=$(mktemp)
sender_pid=
trap 'rm -f "$out" "$out.ports"; [ -z "$sender_pid" ] || kill "$sender_pid" 2>/dev/null || true' EXIT
# The pushes come from a native process, so its own system calls stay out of the figures.
c++ -O2 -std=c++20 -pthread -o build/release/push_sender bench/receive/PushSender.cpp
build/release/push_sender "$out.ports" &
sender_pid=$!
for _ in $(seq 50); do [ -s "$out.ports" ] && break; sleep 0.1; done
export TAVRIN_PUSH_SENDER_PORTS=$(cat "$out.ports")
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for b in "${benches[@]}"; do
  echo "== $b"
  wine "$bin/${b}_bench.exe" | tee -a "$out" | grep -v '^FIGURE'
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
printf '| %-58s | %14s | %30s | %7s | %-14s |\n' figure value "limit, same run" ratio target
printf '|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..60})" "$(printf -- '-%.0s' {1..16})" \
  "$(printf -- '-%.0s' {1..32})" "$(printf -- '-%.0s' {1..9})" "$(printf -- '-%.0s' {1..16})"
grep '^FIGURE' "$out" | tr -d '\r' | while IFS=$'\t' read -r _ what value limit ratio target; do
  printf '| %-58s | %14s | %30s | %7s | %-14s |\n' "$what" "$value" "$limit" "$ratio" "$target"
done
