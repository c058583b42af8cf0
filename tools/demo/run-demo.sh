#!/usr/bin/env bash
# Runs Tavrin as a user would, through its Updater, against the test trading server and a local
# update host on loopback:
#   tools/demo/run-demo.sh [--admin] [FOLDER]  (FOLDER: the installed program, default build/ci/install)
# The caller sets WINEPREFIX and DISPLAY (scripts/run.sh does). The HTTP fixture serves the server
# list (a REAL server, chosen, and a TEST server, both this test server) and an update list naming
# one file that differs on every run, sent slowly enough to watch the update window. Each run
# starts without a list cache. Sample customer: demo01 / demo1234. With --admin the folder is a
# staff workstation for this run (the staff library and the demo staff code): the Updater offers
# the server and the login kind, and admin01 / admin1234 logs in as an administrator.
# The test server and the staff library are not installed with the program: TAVRIN_TESTSERVER
# names the test server (default: the build's), the staff library is the build's.
set -e
admin=
if [ "${1:-}" = "--admin" ]; then
  admin=1
  shift
fi
here=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(cd "${1:-$here/build/ci/install}" && pwd)
testserver=${TAVRIN_TESTSERVER:-$here/build/ci/bin/testserver.exe}
crewpane=$(dirname "$testserver")/Crewpane.dll
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
for f in "$bin/Tavrin.exe" "$bin/Updater.exe" "$testserver"; do
  [ -f "$f" ] || { echo "run-demo: $f is missing; build first" >&2; exit 1; }
done
[ -z "$admin" ] || [ -f "$crewpane" ] || { echo "run-demo: $crewpane is missing; build first" >&2; exit 1; }

work=$(mktemp -d)
log=$work/testserver.log
(cd "$(dirname "$testserver")" && exec wine "./$(basename "$testserver")" --port 0 --scripted-walk) >"$log" 2>&1 &
server=$!
cleanup() {
  kill $server 2>/dev/null || true
  [ -n "${fixture:-}" ] && kill "$fixture" 2>/dev/null || true
  # The staff workstation lasts for this run only.
  rm -f "$bin/Sys/code.dat"
  [ -n "$admin" ] && rm -f "$bin/Crewpane.dll"
  rm -rf "$work"
}
trap cleanup EXIT
port=
for _ in $(seq 1 150); do
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log" | head -1)
  [ -n "$port" ] && break
  kill -0 $server 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.2
done
[ -n "$port" ] || { echo "run-demo: the test server did not start" >&2; cat "$log" >&2; exit 1; }

# The update host and list host: the HTTP fixture on a free port.
echo '{}' >"$work/routes.json"
python3 "$here/tools/httpsfixture/https_server.py" --routes "$work/routes.json" --ports-file "$work/ports" \
  --plain http >"$work/fixture.out" 2>&1 &
fixture=$!
for _ in $(seq 1 100); do
  [ -s "$work/ports" ] && break
  kill -0 $fixture 2>/dev/null || { cat "$work/fixture.out" >&2; exit 1; }
  sleep 0.1
done
host=127.0.0.1:$(awk '$1 == "http" { print $2 }' "$work/ports")
server_xml() { # id type selected name
  printf '<SERVER id="%s"%s><TYPE>%s</TYPE><NAME>%s</NAME><IP1>127.0.0.1</IP1><IP2>127.0.0.1</IP2>' \
    "$1" "$([ "$3" = 1 ] && echo ' SELECTED="TRUE"')" "$2" "$4"
  printf '<PORT>%s</PORT><PATCH>%s</PATCH><WEBAUTH></WEBAUTH></SERVER>\r\n' "$port" "$host"
}
{
  printf '<?xml version="1.0" encoding="UTF-8"?>\r\n<XMLURL id="1">%s</XMLURL>\r\n' "$host"
  server_xml REAL01 REAL 1 "Tavrin 실거래"
  server_xml TEST01 TEST 0 "Tavrin 모의투자"
} >"$work/tavrin.xml"
mkdir -p "$work/files/Data"
printf 'Tavrin demo update of %s\r\n' "$(date -u '+%Y-%m-%d %H:%M:%S.%N')" >"$work/files/Data/demo-notes.txt"
printf 'Data/demo-notes.txt %s\r\n' "$(sha1sum "$work/files/Data/demo-notes.txt" | cut -d' ' -f1)" >"$work/update.txt"
cat >"$work/routes.json.new" <<JSON
{"/tavrin.xml": {"body_file": "tavrin.xml", "type": "text/xml"},
 "/update.txt": {"body_file": "update.txt"},
 "/update/Data/demo-notes.txt": {"body_file": "files/Data/demo-notes.txt", "seconds": 2},
 "/update/": {"dir": "files"}}
JSON
mv "$work/routes.json.new" "$work/routes.json"

mkdir -p "$bin/Sys"
printf '[UPDATER]\r\nLIST_HOST=%s\r\n' "$host" >"$bin/Sys/updater.ini"
rm -f "$bin/Sys/service.enc"
if [ -n "$admin" ]; then
  cp "$crewpane" "$bin/Crewpane.dll"
  printf 'TVSTAFF-DEMO-01\r\n' >"$bin/Sys/code.dat"
  echo "run-demo: staff workstation; choose the server, then log in as admin01 / admin1234"
else
  rm -f "$bin/Sys/code.dat"
  echo "run-demo: log in as demo01 / demo1234, or as the administrator admin01 / admin1234"
fi
echo "run-demo: test trading server on 127.0.0.1:$port, update host $host"
echo "run-demo: account password of the sample accounts: 1234"

# The Updater updates, starts Tavrin and hands over; Tavrin runs until its login window is closed.
(cd "$bin" && wine ./Updater.exe)
# Tavrin runs on after the Updater has ended: wait for it (its command line is its Windows path).
winbin="Z:$(printf '%s' "$bin" | tr / '\\')"
while ps -eo args= | grep -qiFx "$winbin\\tavrin.exe"; do sleep 1; done
