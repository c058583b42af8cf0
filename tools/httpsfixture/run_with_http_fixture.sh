#!/usr/bin/env bash
# run_with_http_fixture.sh WORKDIR PROGRAM [ARGS...]   (PROGRAM: a Windows program, or a command)
# Starts the plain HTTP fixture on a free loopback port with the route table WORKDIR/routes.json
# (made empty when missing; the program may rewrite it and the files beside it while it runs),
# runs PROGRAM (under Wine when it is a .exe) with TAVRIN_HTTP_PORT, TAVRIN_HTTP_DIR and TAVRIN_HTTP_LOG set, and
# always stops the fixture afterwards.
set -eu
work=$1
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
mkdir -p "$work"
[ -f "$work/routes.json" ] || echo '{}' >"$work/routes.json"
. "$here/fixture_start.sh"
start_fixture "$work" --routes "$work/routes.json" --plain http
TAVRIN_HTTP_PORT=$(awk '$1 == "http" { print $2 }' "$work/ports")
export TAVRIN_HTTP_PORT TAVRIN_HTTP_DIR=$work TAVRIN_HTTP_LOG=$work/requests.log
status=0
if [[ $1 == *.exe ]]; then
    "$root/cmake/wine-run.sh" "$@" || status=$?
else
    "$@" || status=$?
fi
exit $status
