#!/usr/bin/env bash
# Starts Lunavell under Wine: on $DISPLAY when there is one, otherwise on a
# private virtual display, with a screenshot of the window saved for a person.
set -u
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -n "${DISPLAY:-}" ]; then
  [ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
  "$here/testenv.sh" fonts "$build"
  # The tests turn the window manager's handling off; a person's desktop wants it.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d Y /f >/dev/null 2>&1 </dev/null
  exec wine "$build/Lunavell.exe"
fi
trap '"$here/testenv.sh" stop "$build"' EXIT
"$here/testenv.sh" start "$build" || exit 1
export DISPLAY=$(cat "$build/testenv/display")
shot="$build/lunavell-screenshot.png"
echo "No DISPLAY: Lunavell runs on the private virtual display $DISPLAY."
wine explorer /desktop=Lunavell,1280x1024 "$build/Lunavell.exe" &
pid=$!
sleep 8
xwd -root -silent | convert xwd:- "$shot" && echo "Screenshot of the window saved to $shot"
echo "Lunavell is running (stop it with Ctrl+C)."
wait $pid
