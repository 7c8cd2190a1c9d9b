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

# A prefix of our own, kept between runs so that the timer keeps its settings.
export WINEPREFIX="$root/build/run-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -d "$WINEPREFIX/drive_c" ]; then
  template=$(tools/wine-template.sh)
  mkdir -p "$WINEPREFIX"; cp -a "$template/." "$WINEPREFIX/"; rm -f "$WINEPREFIX/.quib-ready"
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec wine "$exe" "$@"
fi

shot="$root/build/quib-screenshot.png"
display=:$((100 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k 2>/dev/null; kill $xvfb 2>/dev/null' EXIT
sleep 1
# Without arguments the picture shows a running five-minute count down.
[ $# -gt 0 ] || set -- /m=5 b g
helper="$root/build/i686/bin/quib_run_helper.exe"
DISPLAY=$display wine "$exe" "$@" &
# A first run greets the user: the helper answers "I'm Ready!" as a user would.
DISPLAY=$display wine "$helper" welcome || echo "The timer window did not appear."
sleep "${QUIB_RUN_SECONDS:-4}"
DISPLAY=$display import -window root "$shot"
# Closed politely, the timer saves its settings beside itself for the next run.
DISPLAY=$display wine "$helper" close
echo "No display here: the timer ran on a virtual screen. Screenshot: $shot"
