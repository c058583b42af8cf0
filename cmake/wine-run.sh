#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, headless, in the build's own prefix.
# The prefix lives beside the program's folder (bin/../wineprefix); it is made on first use.
set -e
exe=$1
bindir=$(cd "$(dirname "$exe")" && pwd)
export WINEPREFIX=${WINEPREFIX:-$(dirname "$bindir")/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/wine-prefix.sh" "$WINEPREFIX" >/dev/null
# Wine's services (services.exe, plugplay, rpcss, ...) start with the first program of a session
# and inherit its output. Started by a test while a persistent wineserver keeps them alive, they
# hold the test's output pipe open after the test ends, and CTest waits for them until its timeout.
# Started here, on no output, they are up before the program runs (0.2 s when they already are).
wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
exec wine "$@"
