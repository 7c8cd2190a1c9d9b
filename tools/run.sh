#!/usr/bin/env bash
# Sets up the machine, builds the shipped (32-bit) timer and starts it under Wine.
# With a display it opens the window there; without one it runs the timer on a virtual
# screen, saves a screenshot of it and prints where.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
. tools/wine-session.sh
bash tools/setup-machine.sh
cmake -S . -B build/i686 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686.cmake >/dev/null
cmake --build build/i686 --target Quib quib_run_helper
exe="$root/build/i686/bin/Quib.exe"
[ -f "$exe" ] || { echo "Quib.exe was not built"; exit 1; }

# A prefix of our own, made from the test template once and kept between runs
# (wine_run_prefix): with a display the window manager frames the window, without one a
# Wine desktop draws frames, a desktop and a task bar as Windows does.
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  wine_run_prefix "$root/build/run-prefix"
  exec wine "$exe" "$@"
fi

# The timer's session starts on the new screen: the session that wrote the settings has
# ended.
wine_run_prefix "$root/build/run-prefix-screen" desktop
shot="$root/build/quib-screenshot.png"
trap wine_session_end EXIT
wine_session_start "$WINEPREFIX" 1024x768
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
