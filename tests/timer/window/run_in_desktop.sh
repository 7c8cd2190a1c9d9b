#!/usr/bin/env bash
# Runs a Windows program under Wine in a fresh prefix whose windows open in a Wine
# virtual desktop: frames, a task bar, maximising and hiding as on Windows, and no wait
# for a window manager when a window goes away.
# Usage: run_in_desktop.sh TOOLS_DIR [--prepare ARG] program.exe [args...]
# With --prepare, "program.exe ARG" runs first, in a Wine session of its own, so that
# what it sets up (drives, for one) is in place when the program proper starts.
set -u
tools=$1; shift
prepare=
if [ "${1:-}" = --prepare ]; then prepare=$2; shift 2; fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quib-desktop.XXXXXX")
export QUIB_WINE_KEEP=$scratch/prefix
"$tools/wine-run.sh" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
"$tools/wine-run.sh" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null 2>&1
if [ -n "$prepare" ]; then "$tools/wine-run.sh" "$1" "$prepare" || { rm -rf "$scratch"; exit 1; }; fi
"$tools/wine-run.sh" "$@"
rc=$?
WINEPREFIX=$QUIB_WINE_KEEP wineserver -k 2>/dev/null
rm -rf "$scratch"
exit $rc
