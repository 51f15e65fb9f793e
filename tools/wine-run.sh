#!/usr/bin/env bash
# Runs a Windows program in the build tree's private Wine prefix and display.
# The build tree is found from LUNAVELL_BUILD, else from the program's own folder.
set -u
exe=$1; shift
build=${LUNAVELL_BUILD:-}
if [ -z "$build" ]; then
  d=$(cd "$(dirname "$exe")" && pwd)
  while [ "$d" != / ] && [ ! -f "$d/CMakeCache.txt" ]; do d=$(dirname "$d"); done
  build=$d
fi
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# The null sound output of the test environment (tools/testenv.sh).
export XDG_CONFIG_HOME="$build/testenv/config"
[ -f "$build/testenv/display" ] && export DISPLAY=$(cat "$build/testenv/display")
exec wine "$exe" "$@"
