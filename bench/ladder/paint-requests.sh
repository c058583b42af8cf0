#!/usr/bin/env bash
# Counts the wineserver requests of one ladder-grid repaint (bench/ladder/PaintRequests.cpp): runs
# it under a wineserver of its own that traces every request (a prefix of its own, so no kept-alive
# server of the benches' prefix is touched) and prints the requests per paint by name.
# Usage: bench/ladder/paint-requests.sh [PAINTS]   (after a build of the release preset)
#        TAVRIN_BUILD=build/ci bench/ladder/paint-requests.sh   (another preset's build)
set -e
cd "$(dirname "$0")/../.."
build=${TAVRIN_BUILD:-build/release}
export WINEPREFIX=$PWD/$build/wineprefix-trace WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cmake/wine-prefix.sh "$WINEPREFIX"
wineserver -k 2>/dev/null || true
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT
wineserver -f -d1 2>"$trace" &
server=$!
sleep 1
wine "$build/bin/paint_requests.exe" "${1:-40}"
wineserver -k 2>/dev/null || true
wait "$server" 2>/dev/null || true
python3 - "$trace" <<'PY'
import collections, re, sys
inside, counts, names = False, [], collections.Counter()
for line in open(sys.argv[1], errors="replace"):
    m = re.match(r"^[0-9a-f]{4}: (\w+)\( ", line) or re.match(r"^[0-9a-f]{4}: (\w+)\(\s*\)$", line)
    if not m:
        continue
    if m.group(1) == "find_atom":
        if '"tavrin-pumped"' in line:
            inside = False
            counts.append(n)
        elif '"tavrin-pump"' in line:
            inside, n = True, 0
        continue
    if inside:
        n += 1
        names[m.group(1)] += 1
paints = max(len(counts), 1)
print(f"{len(counts)} paints: {sum(counts) / paints:.2f} requests each (min {min(counts)}, max {max(counts)}), by name:")
for name, total in names.most_common():
    print(f"  {name:28s} {total / paints:.2f}")
PY
