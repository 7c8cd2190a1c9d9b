#!/usr/bin/env bash
# The run command's prefix (tools/run.sh) as a newcomer first gets it: made anew in a
# scratch folder, on the Wine desktop of a run without a display, it has the font with
# which Wine draws the caption buttons' glyphs.
# Usage: run_prefix_test.sh TOOLS_DIR quib_run_helper.exe
set -u
tools=$1 helper=$2
. "$tools/wine-session.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quib-run-prefix.XXXXXX")
trap 'wine_session_end; rm -rf "$scratch"' EXIT
wine_run_prefix "$scratch/prefix" desktop || { echo "the run prefix could not be made"; exit 1; }
wine_session_start "$scratch/prefix" || exit 1
if wine_fixed_layout wine "$helper" caption-font; then
  echo "the run prefix has the Marlett font"
else
  echo "the run prefix lacks the Marlett font: Wine draws the caption buttons as \"0 1 r\""
  exit 1
fi
