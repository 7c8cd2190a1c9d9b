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
. "$tools/wine-session.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quib-desktop.XXXXXX")
trap 'wine_session_end; rm -rf "$scratch"' EXIT
wine_session_start "$scratch/prefix" || exit 1
wine_desktop "$scratch/prefix" 1280x1024
if [ -n "$prepare" ]; then "$tools/wine-run.sh" "$1" "$prepare" || exit 1; fi
"$tools/wine-run.sh" "$@"
