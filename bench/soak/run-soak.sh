#!/usr/bin/env bash
# The soak: the installed program (build/ci/install) logged in to the test server on a virtual
# screen, with a ladder (1201), 1203, 1302 and 1208 streaming at TAVRIN_SOAK_RATE quote pushes a
# second in all (default 10,000), while the probe (soak_probe.dll, loaded into the program by
# soak_inject.exe) opens and closes ten other screens in turn and places, modifies and cancels an
# order on the ladder once a second, for TAVRIN_SOAK_SECONDS (default 1800).
#   bench/soak/run-soak.sh [OUTDIR]     (or: scripts/bench.sh soak)
# The probe samples the program from inside every TAVRIN_SOAK_SAMPLE seconds (default 10):
# OUTDIR/samples.tsv; this script samples the Wine process from Linux (/proc) beside it:
# OUTDIR/linux.tsv; the test server counts the order requests it received; the program's own
# order log counts those it sent. bench/soak/soak-figures.py prints the figures from these.
set -e
cd "$(dirname "$0")/../.."
here=$PWD
seconds=${TAVRIN_SOAK_SECONDS:-1800}
rate=${TAVRIN_SOAK_RATE:-10000}
sample=${TAVRIN_SOAK_SAMPLE:-10}
out=$(mkdir -p "${1:-build/ci/soak}" && cd "${1:-build/ci/soak}" && pwd)
rm -f "$out"/*.tsv "$out"/*.log "$out"/*.png
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache} CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
cmake --preset ci >/dev/null
cmake --build --preset ci -j 6 --target tavrin_run soak_probe soak_inject
# The program folder and the Wine prefix of this run, named after its output folder, so two runs
# can go side by side.
name=$(basename "$out")
install=$here/build/ci/install-$name
rm -rf "$install"
cmake --install build/ci --prefix "$install" >/dev/null
bin=$here/build/ci/bin
export WINEPREFIX=$here/build/ci/wineprefix-$name WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
. scripts/korean-locale.sh
korean_locale "$here/build/ci"
DISPLAY_DRIVER=x11 cmake/wine-prefix.sh "$WINEPREFIX"
. scripts/virtual-screen.sh
work=$(mktemp -d)
cleanup() {
  [ -z "${linux_sampler:-}" ] || kill "$linux_sampler" 2>/dev/null || true
  [ -z "${fixture:-}" ] || kill "$fixture" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  stop_virtual_screen
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
start_virtual_screen 1600x1000
echo "soak: virtual screen $DISPLAY, out $out, $seconds s at $rate pushes/s"

(cd "$bin" && exec wine ./testserver.exe --port 0 --scripted-walk --total-quote-rate "$rate" \
  --report-counts 30) >"$out/testserver.log" 2>&1 &
port=
for _ in $(seq 1 300); do
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$out/testserver.log" | head -1)
  [ -n "$port" ] && break
  sleep 0.2
done
[ -n "$port" ] || { echo "soak: the test server did not start" >&2; cat "$out/testserver.log" >&2; exit 1; }

# The server list and the update list, as tools/demo/run-demo.sh serves them (nothing to update).
echo '{}' >"$work/routes.json"
python3 tools/httpsfixture/https_server.py --routes "$work/routes.json" --ports-file "$work/ports" \
  --plain http >"$work/fixture.out" 2>&1 &
fixture=$!
for _ in $(seq 1 100); do [ -s "$work/ports" ] && break; sleep 0.1; done
host=127.0.0.1:$(awk '$1 == "http" { print $2 }' "$work/ports")
{
  printf '<?xml version="1.0" encoding="UTF-8"?>\r\n<XMLURL id="1">%s</XMLURL>\r\n' "$host"
  printf '<SERVER id="REAL01" SELECTED="TRUE"><TYPE>REAL</TYPE><NAME>Tavrin</NAME><IP1>127.0.0.1</IP1>'
  printf '<IP2>127.0.0.1</IP2><PORT>%s</PORT><PATCH>%s</PATCH><WEBAUTH></WEBAUTH></SERVER>\r\n' "$port" "$host"
} >"$work/tavrin.xml"
: >"$work/update.txt"
cat >"$work/routes.json.new" <<JSON
{"/tavrin.xml": {"body_file": "tavrin.xml", "type": "text/xml"},
 "/update.txt": {"body_file": "update.txt"}}
JSON
mv "$work/routes.json.new" "$work/routes.json"
mkdir -p "$install/Sys"
printf '[UPDATER]\r\nLIST_HOST=%s\r\n' "$host" >"$install/Sys/updater.ini"
rm -f "$install/Sys/service.enc" "$install/Sys/code.dat"
# TAVRIN_SOAK_SOUNDS=0: the user has the order and fill sounds off (setting.ini, as the settings
# screen writes it). Where Wine has no sound device, each sound's failed open leaks in Wine.
if [ "${TAVRIN_SOAK_SOUNDS:-1}" = 0 ]; then
  mkdir -p "$install/User/demo01"
  {
    printf '[SOUND]\r\nCONTRACT_SOUND_ALL=0\r\n'
    for i in 1 2 3 4; do printf 'CONTRACT_SOUND%s=0\r\n' $i; done
    for i in 1 2 3 4 5; do printf 'ORDER_SOUND%s=0\r\n' $i; done
  } >"$install/User/demo01/setting.ini"
fi

# The probe and its settings, outside the program folder.
cp "$bin/soak_probe.dll" "$work/soak_probe.dll"
{
  echo "out=$(winepath -w "$out/samples.tsv")"
  echo "log=$(winepath -w "$out/driver.log")"
  echo "sample=$sample"
  echo "seconds=$seconds"
  echo "drive=${TAVRIN_SOAK_DRIVE:-1}"
  echo "orders=${TAVRIN_SOAK_ORDERS:-1}"
  [ -z "${TAVRIN_SOAK_CYCLE+set}" ] || echo "cycle=$TAVRIN_SOAK_CYCLE"
} >"$work/soak_probe.cfg"

(cd "$install" && exec wine ./Updater.exe) >"$out/updater.log" 2>&1 &
wine "$bin/soak_inject.exe" Tavrin.exe "$(winepath -w "$work/soak_probe.dll")" | tee "$out/inject.log"
winpid=$(sed -n 's/.*process \([0-9]*\),.*/\1/p' "$out/inject.log")

# The Linux process of the program: its command line is its Windows path.
winbin="Z:$(printf '%s' "$install" | tr / '\\')"
lpid=
for _ in $(seq 1 100); do
  lpid=$(ps -eo pid=,args= | while read -r pid args; do
    [ "${args,,}" = "${winbin,,}\\tavrin.exe" ] && echo "$pid" && break
  done)
  [ -n "$lpid" ] && break
  sleep 0.1
done
echo "soak: program Windows pid $winpid, Linux pid $lpid"
(
  printf 'seconds\tvm_rss_kb\trss_anon_kb\tvm_size_kb\tthreads\tfds\tcpu_s\n'
  start=$(date +%s)
  tick=$(getconf CLK_TCK)
  while kill -0 "$lpid" 2>/dev/null; do
    cpu=$(awk -v tick="$tick" '{ sub(/.*\) /, ""); printf "%.1f", ($12 + $13) / tick }' /proc/"$lpid"/stat)
    awk -v t=$(($(date +%s) - start)) -v fds="$(ls /proc/"$lpid"/fd 2>/dev/null | wc -l)" -v cpu="$cpu" '
      /^VmRSS/ { rss = $2 } /^RssAnon/ { anon = $2 } /^VmSize/ { size = $2 } /^Threads/ { th = $2 }
      END { printf "%d\t%s\t%s\t%s\t%s\t%s\t%s\n", t, rss, anon, size, th, fds, cpu }' /proc/"$lpid"/status
    sleep "$sample"
  done
) >"$out/linux.tsv" &
linux_sampler=$!

# Set-up (log-in, the four screens) takes under a minute; then the drive runs its time.
for _ in $(seq 1 120); do grep -q "drive start" "$out/driver.log" 2>/dev/null && break; sleep 1; done
import -window root "$out/start.png" 2>/dev/null || true
echo "soak: $(tail -n +1 "$out/driver.log" | grep -c .) driver lines; driving for $seconds s"
for i in $(seq 1 $((seconds + 120))); do
  [ "$i" != 60 ] || import -window root "$out/minute1.png" 2>/dev/null || true
  grep -q "drive end" "$out/driver.log" 2>/dev/null && break
  kill -0 "$lpid" 2>/dev/null || { echo "soak: the program ended during the run" >&2; break; }
  sleep 1
done
# One more sample after the last screen closed.
sleep $((sample + 2))
import -window root "$out/end.png" 2>/dev/null || true
cp "$install"/Log/*.o.log "$out/" 2>/dev/null || true
sleep 31 # the server's next count
python3 bench/soak/soak-figures.py "$out"
