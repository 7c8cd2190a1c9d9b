#!/usr/bin/env bash
# Runs one Windows program under Wine in a fresh copy of the template prefix, so that
# every test starts from the same clean Windows and no test sees another's files.
# Usage: wine-run.sh program.exe [args...]
# QUIB_WINE_KEEP=DIR keeps the prefix in DIR instead of a throw-away folder.
# QUIB_WINE_DISPLAY=:N runs on that screen (a session of tools/wine-session.sh sets both).
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-session.sh"

if [ -n "${QUIB_WINE_KEEP:-}" ]; then
  prefix=$QUIB_WINE_KEEP
  throwaway=0
else
  prefix=$(mktemp -d "${TMPDIR:-/tmp}/quib-wine.XXXXXX")
  throwaway=1
fi

# Each program gets a screen of its own, so that tests running side by side never take
# the focus or the foreground from each other, unless the caller's session gives one.
rc=1
if [ -n "${QUIB_WINE_DISPLAY:-}" ]; then
  if wine_use_prefix "$prefix"; then
    DISPLAY=$QUIB_WINE_DISPLAY wine "$@"
    rc=$?
    wineserver -k 2>/dev/null  # the program's Wine session ends with it, the screen stays
  fi
elif wine_session_start "$prefix"; then
  wine "$@"
  rc=$?
  wine_session_end
fi
[ $throwaway = 1 ] && rm -rf "$prefix"
exit $rc
