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
. "$here/../../../tools/wine-session.sh"
mode=$1; shift

prefix=$(mktemp -d "${TMPDIR:-/tmp}/quib-menus.XXXXXX")
cleanup() {
  wine_session_end
  rm -rf "$prefix"
}
trap cleanup EXIT

# A screen of our own, so that runs side by side never share one (their menus and
# dialogs would take each other's pointer).
wine_session_start "$prefix" || exit 1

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
    wine_desktop "$prefix" 1280x1024 || { echo "the Wine desktop could not be set"; exit 1; } ;;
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
