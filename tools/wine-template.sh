#!/usr/bin/env bash
# Prints the path of the template Wine prefix, booting it first if it does not exist yet
# (QUIB_WINE_TEMPLATE another one, QUIB_WINE_USER with that user name).
# One template serves a whole test run; tests copy it (tools/wine-run.sh). It lives in the
# checkout's build folder, so that nothing of the tests lands in the home folder.
# A template of QUIB_WINE_USER ("Иван Петров": its profile is C:\users\NAME, its code page
# still 1252) has a name of its own unless QUIB_WINE_TEMPLATE gives one.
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
version=5
if [ "$(cat "$template/.quib-ready" 2>/dev/null)" != "$version" ]; then
  rm -rf "$template"
  mkdir -p "$template"
  wine_scratch_environment "$template"
  # QUIB_WINE_USER names the prefix's user (Wine takes it from USER at the first boot).
  USER=${QUIB_WINE_USER:-${USER:-$(whoami)}} LOGNAME=${QUIB_WINE_USER:-${LOGNAME:-$(whoami)}} wine_fixed_layout wineboot -i >/dev/null 2>&1
  wineserver -w
  # A fresh prefix links the user's Desktop, Documents, Downloads, Music, Pictures and
  # Videos to the home folder; here they are folders of the prefix's own.
  for link in "$template"/drive_c/users/*/*; do
    [ -L "$link" ] || continue
    rm "$link" && mkdir "$link"
  done
  # No crash dialog: a crashing test program must end, not wait for a click.
  wine_fixed_layout wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  # No X window manager runs on the test screens: Wine then neither waits for one when a
  # window hides (two seconds each) nor leaves maximising to it.
  wine_fixed_layout wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  # Chinese and Japanese text as Windows shows it, through font links: the prefix has none of
  # Windows' fonts, so every face the programs name ("MS Sans Serif", "MS Shell Dlg",
  # "Tahoma", "System", "Arial") comes out as DejaVu Sans, which has no CJK characters. A
  # link adds only the characters a face lacks, so Latin and Cyrillic text keep their
  # widths; it goes on the face that is really drawn, as a link on a face the prefix lacks
  # would draw everything in the linked font. Japanese first, as on an English Windows.
  link='NotoSansCJK-Regular.ttc,Noto Sans CJK JP\0NotoSansCJK-Regular.ttc,Noto Sans CJK SC'
  for face in 'DejaVu Sans' 'DejaVu Sans Bold'; do
    wine_fixed_layout wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
      /v "$face" /t REG_MULTI_SZ /d "$link" /f >/dev/null 2>&1
  done
  wineserver -w
  echo "$version" >"$template/.quib-ready"
fi
echo "$template"
