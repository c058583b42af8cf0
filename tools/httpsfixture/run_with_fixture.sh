#!/usr/bin/env bash
# run_with_fixture.sh WORKDIR PROGRAM [ARGS...]
# Has the Wine prefix of PROGRAM's build trust the build's test authority (made on first use),
# starts the HTTPS fixture on free loopback ports, runs PROGRAM under Wine with the
# ports in TAVRIN_HTTPS_<NAME>_PORT, and always stops the fixture afterwards.
# Set TAVRIN_HTTPS_ROUTES to use another route table.
set -eu
work=$1
shift
program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
bindir=$(cd "$(dirname "$program")" && pwd)
# One set of certificates per build, shared by every test that uses the fixture, so tests running
# side by side trust the same authority; made again only when it nears its end.
c=${TAVRIN_HTTPS_CERTS:-$(dirname "$bindir")/httpsfixture-certs}
mkdir -p "$work"
exec 8>"$c.lock"
flock 8
if ! openssl x509 -checkend 172800 -noout -in "$c/ca.pem" >/dev/null 2>&1 || [ ! -f "$c/untrusted.key" ]; then
    rm -rf "$c"
    "$here/make_certs.sh" "$c"
fi
"$root/cmake/wine-run.sh" "$bindir/httpsfixture_trustca.exe" "Z:${c//\//\\}\\ca.pem"
flock -u 8
. "$here/fixture_start.sh"
start_fixture "$work" --routes "${TAVRIN_HTTPS_ROUTES:-$here/routes.json}" \
    --listen "good:$c/localhost.pem:$c/localhost.key" \
    --listen "wronghost:$c/wronghost.pem:$c/wronghost.key" \
    --listen "untrusted:$c/untrusted.pem:$c/untrusted.key" \
    --listen "closeearly:$c/localhost.pem:$c/localhost.key:close-early" \
    --listen "clientcert:$c/localhost.pem:$c/localhost.key:client-cert" --client-ca "$c/ca.pem"
while read -r name port; do
    export "TAVRIN_HTTPS_$(echo "$name" | tr a-z A-Z)_PORT=$port"
done <"$work/ports"
export TAVRIN_HTTPS_LOG=$work/requests.log
status=0
"$root/cmake/wine-run.sh" "$@" || status=$?
exit $status
