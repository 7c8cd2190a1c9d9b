#!/usr/bin/env bash
# Prints the path of the template Wine prefix, booting it first if it does not exist yet.
# One template serves a whole test run; tests copy it (tools/wine-run.sh). It lives in the
# checkout's build folder, so that nothing of the tests lands in the home folder.
# QUIB_WINE_USER=NAME makes (and names) a template whose Windows user is NAME, such as
# "Иван Петров": its profile is C:\users\NAME (the prefix's code page stays 1252).
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-session.sh"
user=${QUIB_WINE_USER:-}
suffix=
[ -n "$user" ] && suffix=-$(printf '%s' "$user" | md5sum | cut -c1-8)
template=${QUIB_WINE_TEMPLATE:-$(dirname "$here")/build/wine-template$suffix}
mkdir -p "$(dirname "$template")"
exec 9>"$template.lock"
flock 9
# Bump when the template's settings change, so that cached templates are made anew.
version=4
if [ "$(cat "$template/.quib-ready" 2>/dev/null)" != "$version" ]; then
  rm -rf "$template"
  mkdir -p "$template"
  wine_scratch_environment "$template"
  if [ -n "$user" ]; then
    USER=$user LOGNAME=$user LANG=C.UTF-8 wineboot -i >/dev/null 2>&1
  else
    wineboot -i >/dev/null 2>&1
  fi
  wineserver -w
  # A fresh prefix links the user's Desktop, Documents, Downloads, Music, Pictures and
  # Videos to the home folder; here they are folders of the prefix's own.
  for link in "$template"/drive_c/users/*/*; do
    [ -L "$link" ] || continue
    rm "$link" && mkdir "$link"
  done
  # No crash dialog: a crashing test program must end, not wait for a click.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  # No X window manager runs on the test screens: Wine then neither waits for one when a
  # window hides (two seconds each) nor leaves maximising to it.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
  echo "$version" >"$template/.quib-ready"
fi
echo "$template"
