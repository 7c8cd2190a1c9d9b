#!/usr/bin/env bash
# Runs one Windows program under Wine in a fresh copy of the template prefix, so that
# every test starts from the same clean Windows and no test sees another's files.
# Usage: wine-run.sh program.exe [args...]
# QUIB_WINE_KEEP=DIR keeps the prefix in DIR instead of a throw-away folder.
set -u
here=$(cd "$(dirname "$0")" && pwd)
template=$("$here/wine-template.sh") || exit 1

# The system DLLs are hard links into the template (they are only ever read); the
# registry files, which Wine rewrites, are real copies.
copy_prefix() {
  mkdir -p "$1"
  cp -al "$template/." "$1/"
  for f in "$template"/*.reg; do cp --remove-destination "$f" "$1/"; done
  rm -f "$1/.quib-ready"
}

if [ -n "${QUIB_WINE_KEEP:-}" ]; then
  prefix=$QUIB_WINE_KEEP
  [ -d "$prefix/drive_c" ] || copy_prefix "$prefix"
  cleanup=0
else
  prefix=$(mktemp -d "${TMPDIR:-/tmp}/quib-wine.XXXXXX")
  copy_prefix "$prefix"
  cleanup=1
fi

export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
# Each program gets a screen of its own, so that tests running side by side never
# take the focus or the foreground from each other. QUIB_WINE_DISPLAY picks a shared one.
# Xvfb picks a free display number itself (-displayfd), so two runs never share a screen.
if [ -n "${QUIB_WINE_DISPLAY:-}" ]; then
  DISPLAY=$QUIB_WINE_DISPLAY wine "$@"
  rc=$?
else
  displayfile=$(mktemp "${TMPDIR:-/tmp}/quib-display.XXXXXX")
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$displayfile" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
  if [ -s "$displayfile" ]; then
    DISPLAY=:$(head -1 "$displayfile") wine "$@"
    rc=$?
  else
    echo "wine-run.sh: Xvfb did not start" >&2
    rc=1
  fi
  wineserver -k 2>/dev/null  # before the screen goes, so no Wine process loses it
  kill "$xvfb" 2>/dev/null
  rm -f "$displayfile"
fi
wineserver -k 2>/dev/null
[ $cleanup = 1 ] && rm -rf "$prefix"
exit $rc
