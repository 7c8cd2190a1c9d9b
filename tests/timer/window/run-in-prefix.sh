#!/usr/bin/env bash
# Runs a test program under Wine in a prefix of its own, prepared first:
#   plain    96 DPI, no task bar
#   dpi192   LogPixels 192 (set before the program starts, as Wine reads it at start)
#   desktop  a Wine virtual desktop with a task bar
# Afterwards every BMP screenshot the program saved in the working folder becomes a PNG.
# Usage: run-in-prefix.sh MODE program.exe [arguments...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
run="$here/../../../tools/wine-run.sh"
mode=$1; shift

prefix=$(mktemp -d "${TMPDIR:-/tmp}/quib-menus.XXXXXX")
xvfb=
cleanup() {
  WINEPREFIX=$prefix wineserver -k 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$prefix" "$prefix.display"
}
trap cleanup EXIT
export QUIB_WINE_KEEP=$prefix

# A screen of our own: Xvfb picks a free display number itself (-displayfd), so runs side
# by side never share one (their menus and dialogs would take each other's pointer).
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$prefix.display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$prefix.display" ] && break; sleep 0.1; done
[ -s "$prefix.display" ] || { echo "Xvfb did not start"; exit 1; }
export QUIB_WINE_DISPLAY=:$(head -1 "$prefix.display")

reg() { "$run" reg add "$@" /f >/dev/null || { echo "reg add $* failed"; exit 1; }; }
# Windows that no X window manager looks after: Wine then neither waits for one when a
# window hides (two seconds each on a bare Xvfb) nor leaves maximising to it.
reg 'HKCU\Software\Wine\X11 Driver' /v Managed /d N
case $mode in
  plain) ;;
  dpi192)
    reg 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192
    export QUIB_TEST_DPI=192 ;;
  desktop)
    reg 'HKCU\Software\Wine\Explorer' /v Desktop /d Default
    reg 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac

"$run" "$@"
status=$?
if command -v convert >/dev/null; then
  for bmp in *.bmp; do
    [ -f "$bmp" ] && convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
  done
fi
exit $status
