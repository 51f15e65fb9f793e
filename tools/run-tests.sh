#!/usr/bin/env bash
# Runs every test of a build tree under Wine in its private environment and
# stops everything it started, also when a test fails.
set -u
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
trap '"$here/testenv.sh" stop "$build"' EXIT
"$here/testenv.sh" start "$build" || exit 1
export LUNAVELL_BUILD="$build" LANG=C.UTF-8 LC_ALL=C.UTF-8
cd "$build" && ctest --output-on-failure -j "${JOBS:-2}" ${CTEST_ARGS:-}
