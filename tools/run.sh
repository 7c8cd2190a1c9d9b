#!/usr/bin/env bash
# Sets up the machine, builds the shipped (32-bit) timer and starts it under Wine.
# With a display it opens the window there; without one it runs the timer on a virtual
# screen, saves a screenshot of it and prints where.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
bash tools/setup-machine.sh
cmake -S . -B build/i686 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686.cmake >/dev/null
cmake --build build/i686 --target Quib quib_run_helper
exe="$root/build/i686/bin/Quib.exe"
[ -f "$exe" ] || { echo "Quib.exe was not built"; exit 1; }

# A prefix of our own, made from the test template once and kept between runs.
# prepare_prefix DIR [desktop]: with "desktop", every program of the prefix runs on a Wine
# desktop of its own, which draws frames, a desktop and a task bar as Windows does.
prepare_prefix() {
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  [ -d "$WINEPREFIX/drive_c" ] && return 0
  local template
  template=$(tools/wine-template.sh)
  mkdir -p "$WINEPREFIX"; cp -a "$template/." "$WINEPREFIX/"; rm -f "$WINEPREFIX/.quib-ready"
  if [ "${2:-}" = desktop ]; then
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
  else
    # The test template leaves windows to Wine alone; on a desktop the window manager frames them.
    wine reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1 || true
  fi
  # The Wine session that wrote the settings ends here: the timer's session must start
  # on the screen chosen below, not on none.
  wineserver -w
}

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  prepare_prefix "$root/build/run-prefix"
  exec wine "$exe" "$@"
fi

prepare_prefix "$root/build/run-prefix-screen" desktop
shot="$root/build/quib-screenshot.png"
displayfile=$(mktemp)
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$displayfile" 2>/dev/null &
xvfb=$!
trap 'wineserver -k 2>/dev/null; kill $xvfb 2>/dev/null; rm -f "$displayfile"' EXIT
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$displayfile")
# Without arguments the picture shows a running five-minute count down.
[ $# -gt 0 ] || set -- /m=5 b g
helper="$root/build/i686/bin/quib_run_helper.exe"
wine "$exe" "$@" &
# A first run greets the user: the helper answers "I'm Ready!" as a user would.
wine "$helper" welcome || echo "The timer window did not appear."
sleep "${QUIB_RUN_SECONDS:-4}"
import -window root "$shot"
# Closed politely, the timer saves its settings beside itself for the next run.
wine "$helper" close
echo "No display here: the timer ran on a virtual screen. Screenshot: $shot"
