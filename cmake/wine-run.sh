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
exec wine "$@"
