#!/usr/bin/env bash
# Runs Tavrin as a user would, through its Updater, against the test trading server on loopback:
#   tools/demo/run-demo.sh [FOLDER]  (FOLDER: the installed program, default build/ci/install)
# The caller sets WINEPREFIX and DISPLAY (scripts/run.sh does). Sample customer: demo01 / demo1234.
# The test server is not installed with the program: TAVRIN_TESTSERVER names it (default: the build's).
# The Updater hands over no server record yet, so the login reads Sys\server.ini (written here)
# and skips the web account check, which needs the record's host.
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(cd "${1:-$here/build/ci/install}" && pwd)
testserver=${TAVRIN_TESTSERVER:-$here/build/ci/bin/testserver.exe}
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
for f in "$bin/Tavrin.exe" "$bin/Updater.exe" "$testserver"; do
  [ -f "$f" ] || { echo "run-demo: $f is missing; build first" >&2; exit 1; }
done

log=$(mktemp)
(cd "$(dirname "$testserver")" && exec wine "./$(basename "$testserver")" --port 0) >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$log"' EXIT
port=
for _ in $(seq 1 150); do
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log" | head -1)
  [ -n "$port" ] && break
  kill -0 $server 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.2
done
[ -n "$port" ] || { echo "run-demo: the test server did not start" >&2; cat "$log" >&2; exit 1; }

mkdir -p "$bin/Sys"
printf '[CONNECT]\r\nSERVER_IP1=127.0.0.1\r\nSERVER_IP2=127.0.0.1\r\nSERVER_PORT=%s\r\n' "$port" >"$bin/Sys/server.ini"
echo "run-demo: test trading server on 127.0.0.1:$port; log in as demo01 / demo1234"

# The Updater starts Tavrin and hands over; Tavrin runs until its login window is closed.
(cd "$bin" && wine ./Updater.exe)
# Tavrin runs on after the Updater has ended: wait for it (its command line is its Windows path).
winbin="Z:$(printf '%s' "$bin" | tr / '\\')"
while ps -eo args= | grep -qiFx "$winbin\\tavrin.exe"; do sleep 1; done
