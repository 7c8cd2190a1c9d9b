#!/usr/bin/env bash
# Prints the path of the template Wine prefix, booting it first if it does not exist yet.
# One template serves a whole test run; tests copy it (tools/wine-run.sh).
set -u
template=${QUIB_WINE_TEMPLATE:-${XDG_CACHE_HOME:-$HOME/.cache}/quib-wine/template}
mkdir -p "$(dirname "$template")"
exec 9>"$template.lock"
flock 9
# Bump when the template's settings change, so that cached templates are made anew.
version=3
if [ "$(cat "$template/.quib-ready" 2>/dev/null)" != "$version" ]; then
  rm -rf "$template"
  mkdir -p "$template"
  export WINEPREFIX=$template WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineboot -i >/dev/null 2>&1
  # No crash dialog: a crashing test program must end, not wait for a click.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  # No X window manager runs on the test screens: Wine then neither waits for one when a
  # window hides (two seconds each) nor leaves maximising to it.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
  echo "$version" >"$template/.quib-ready"
fi
echo "$template"
