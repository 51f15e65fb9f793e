#!/usr/bin/env bash
# Starts or stops the private test environment of one build tree:
# an Xvfb display, a Wine prefix with a persistent wineserver, and (when
# nobody else runs it) cupsd with a cups-pdf printer named PDF.
# The tests' sound goes to a null ALSA output: there is no sound card, and with it the
# wave-out device is real (it plays faster than real time and nothing is heard).
# Usage: tools/testenv.sh start|stop|printer|fonts BUILD_DIR
set -eu
cmd=$1
build=$(cd "$2" && pwd)
state="$build/testenv"
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# The process that started the tree's environment (the run or the shell that called start) holds it:
# stopping it ends every Wine process of the tree, so another run must neither start it anew nor stop
# it while that process lives.
holder() {
  local pid
  pid=$(cat "$state/holder" 2>/dev/null) || return 0
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && echo "$pid"
  return 0
}

start() {
  mkdir -p "$state"
  held=$(holder)
  if [ -n "$held" ] && [ "$held" != "$PPID" ]; then
    echo "The test environment of $build is in use by process $held; stop it first, or use another build tree (make test BUILD=build-other)." >&2
    exit 1
  fi
  echo "$PPID" >"$state/holder"
  # Xvfb takes a free display itself and tells which once it accepts clients: two environments
  # starting at once would otherwise both see the same number free and share one display.
  rm -f "$state/display" "$state/display.number"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$state/display.number" >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  n=
  for _ in $(seq 100); do
    n=$(tr -dc 0-9 <"$state/display.number" 2>/dev/null || true)
    [ -n "$n" ] && break
    sleep 0.1
  done
  if [ -z "$n" ]; then
    echo "Xvfb did not start; see $state/xvfb.log" >&2
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
    exit 1
  fi
  echo ":$n" >"$state/display"
  export DISPLAY=":$n"

  # The persistent server first: wineboot would otherwise start its own and
  # a second server could not start for the same prefix.
  mkdir -p "$WINEPREFIX"
  wineserver -p 2>/dev/null || true # a server left running keeps serving
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 || true
  fi
  install_fonts
  install_null_sound
  # Without a window manager, an X-managed window waits about 2 s for every
  # hide; unmanaged windows make window tests fast.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null || true
  # A test program that crashes ends at once with its backtrace on stderr, instead of waiting under
  # a crash dialog that nobody answers until the run's time is up.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 </dev/null || true
  # Start Wine's own services now, with their output away from the tests':
  # a test's first wine would otherwise leave them holding ctest's pipes.
  wine cmd /c exit >/dev/null 2>&1 </dev/null || true
  echo started >"$state/wineserver"

  start_printer
}

# Tahoma, MS Sans Serif, Wingdings and Marlett as the program expects them:
# Debian ships them for Wine, but this Wine does not look there by itself.
install_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  [ -d /usr/share/wine/fonts ] && [ -d "$fonts" ] || return 0
  for f in /usr/share/wine/fonts/*; do
    [ -e "$fonts/$(basename "$f")" ] || cp "$f" "$fonts/"
  done
}

# ALSA reads the user's configuration from $XDG_CONFIG_HOME/alsa/asoundrc, which
# wine-run.sh points into the build tree; the real home stays where cups-pdf writes.
install_null_sound() {
  mkdir -p "$state/config/alsa"
  echo 'pcm.!default { type null }' >"$state/config/alsa/asoundrc"
}

# The printer is one for the machine: every build tree whose environment runs is listed as a user
# of it, and the cupsd that a tree started ends only when the last user stops. It runs in a session
# of its own, with its output away from the run's: a run that is interrupted (Ctrl+C, a timeout, the
# end of the session that started it) must not take it from the other trees.
printer_users=/tmp/lunavell-printer-users
printer_user="$printer_users/$(echo "$build" | md5sum | cut -c1-16)"

scheduler_running() {
  lpstat -r 2>/dev/null | grep -q "is running"
}

# The cupsd that a tree started, by its pid file; empty when none of ours runs.
our_cupsd() {
  local pid
  pid=$(cat "$printer_users/cupsd.pid" 2>/dev/null) || return 0
  [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = cupsd ] && echo "$pid"
  return 0
}

# One tree at a time starts or stops it.
lock_printer() {
  mkdir -p "$printer_users"
  exec 9>"$printer_users.lock"
  flock 9
}

start_printer() {
  command -v cupsd >/dev/null || return 0
  lock_printer
  touch "$printer_user"
  if ! scheduler_running; then
    mkdir -p /run/cups
    # In the foreground of its own session, so that its pid is the one kept and no other cupsd's.
    setsid sh -c 'echo $$ >"$1"; exec cupsd -f' sh "$printer_users/cupsd.pid" </dev/null >/dev/null 2>&1 9>&- &
    for _ in $(seq 50); do scheduler_running && break; sleep 0.1; done
  fi
  if ! lpstat -p PDF >/dev/null 2>&1; then
    ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    [ -f "$ppd" ] || ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
    lpadmin -p PDF -v cups-pdf:/ -E -P "$ppd" >/dev/null 2>&1 || true
  fi
  lpoptions -d PDF >/dev/null 2>&1 || true
  exec 9>&-
}

stop() {
  [ -d "$state" ] || return 0
  held=$(holder)
  if [ -n "$held" ] && [ "$held" != "$PPID" ]; then return 0; fi
  wineserver -k >/dev/null 2>&1 || true
  if [ -f "$state/xvfb.pid" ]; then kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true; fi
  rm -f "$state/xvfb.pid" "$state/display" "$state/display.number" "$state/wineserver" "$state/holder"
  stop_printer
}

stop_printer() {
  [ -d "$printer_users" ] || return 0
  lock_printer
  rm -f "$printer_user"
  # Users whose environment is gone without a stop (a killed run) hold it no longer than a day.
  find "$printer_users" -maxdepth 1 -type f ! -name cupsd.pid -mmin +1440 -delete 2>/dev/null || true
  if [ -z "$(find "$printer_users" -maxdepth 1 -type f ! -name cupsd.pid 2>/dev/null)" ]; then
    pid=$(our_cupsd)
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    rm -f "$printer_users/cupsd.pid"
  fi
  exec 9>&-
}

case "$cmd" in
  start) start ;;
  # The printer again, for a tree whose environment runs, when its cupsd has gone.
  printer) start_printer ;;
  fonts) install_fonts ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop|printer|fonts BUILD_DIR" >&2; exit 2 ;;
esac
