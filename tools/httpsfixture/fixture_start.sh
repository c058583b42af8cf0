# Sourced by the run_with_*fixture.sh scripts: start_fixture WORKDIR ARGS... starts the fixture
# server with ARGS (its ports and request log in WORKDIR), stops it when the script ends, and
# returns once its ports are written.
start_fixture() {
    local work=$1
    shift
    rm -f "$work/ports" "$work/requests.log"
    python3 "$(dirname "${BASH_SOURCE[0]}")/https_server.py" --ports-file "$work/ports" --log "$work/requests.log" \
        "$@" >"$work/server.out" 2>&1 &
    fixture_pid=$!
    trap 'kill $fixture_pid 2>/dev/null || true; wait $fixture_pid 2>/dev/null || true' EXIT
    for _ in $(seq 100); do
        [ -f "$work/ports" ] && return 0
        kill -0 $fixture_pid 2>/dev/null || { cat "$work/server.out"; exit 1; }
        sleep 0.1
    done
    echo "fixture did not start"
    exit 1
}
