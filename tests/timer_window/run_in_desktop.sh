#!/usr/bin/env bash
# Runs a Windows program under Wine in a fresh prefix whose windows open in a Wine
# virtual desktop: frames, a task bar, maximising and hiding as on Windows, and no wait
# for a window manager when a window goes away.
# Usage: run_in_desktop.sh TOOLS_DIR program.exe [args...]
set -u
tools=$1; shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quib-desktop.XXXXXX")
export QUIB_WINE_KEEP=$scratch/prefix
"$tools/wine-run.sh" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
"$tools/wine-run.sh" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null 2>&1
"$tools/wine-run.sh" "$@"
rc=$?
WINEPREFIX=$QUIB_WINE_KEEP wineserver -k 2>/dev/null
rm -rf "$scratch"
exit $rc
