# Wine sessions on screens of their own, for the scripts that run Windows programs.
# Source it; it defines functions and changes nothing by itself:
#
#   wine_screen_start [SIZE]        a new X screen (Xvfb, 1280x1024 unless SIZE says);
#                                   sets wine_screen (":N") and wine_screen_pid
#   wine_screen_stop PID            ends that screen
#   wine_use_prefix DIR [copied]    Wine programs started from here on run in the prefix
#                                   in DIR, a copy of the template unless DIR holds one
#   wine_session_start DIR [SIZE]   a session: the prefix in DIR and a screen of its own;
#                                   every tools/wine-run.sh started afterwards runs there
#   wine_session_end                ends the session's Wine programs, then its screen
#   wine_prefix_stop DIR            ends the Wine programs of the prefix in DIR and waits
#                                   until its server has gone
#   wine_desktop DIR SIZE           the prefix's programs open on a Wine desktop of SIZE
#   wine_caption_font DIR           the prefix gets the font Wine draws caption buttons with
#   wine_run_prefix DIR [desktop]   the run command's prefix: made once and kept, with the
#                                   caption font; its windows are framed by the display's
#                                   window manager or, with "desktop", by a Wine desktop
#
# Xvfb chooses a free display number itself (-displayfd), so sessions side by side never
# share a screen and none takes the focus, the foreground or the pointer of another.

wine_session_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Runs a command with Linux's address-space randomisation off, for it and every process it
# starts (the Wine server, Wine's own services and the programs they start inherit it).
# Debian's Wine 8 comes without Wine's preloader, and the heap of its 64-bit loader, linked
# at 0x7D000000, starts anywhere in the gigabyte above it: now and then it covers
# 0x7FFE0000, the page where every Windows process has its shared user data, and that
# process cannot start ("failed to map the shared user data: c0000018"; the CreateProcess
# that started it says ERROR_INTERNAL_ERROR). Without the randomisation the heap starts
# right after the loader, 48 MB below that page.
wine_fixed_layout() { setarch -R "$@"; }

wine_screen_start() {
  local size=${1:-1280x1024} fifo number=
  fifo=$(mktemp -u "${TMPDIR:-/tmp}/quib-display.XXXXXX")
  mkfifo "$fifo" || return 1
  # Xvfb writes its display number to the pipe once it accepts clients; the read waits for
  # that, or for the pipe's end when Xvfb cannot start.
  Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp 5>"$fifo" >/dev/null 2>&1 &
  wine_screen_pid=$!
  read -r -t 30 number <"$fifo"
  rm -f "$fifo"
  if [ -z "$number" ]; then
    kill "$wine_screen_pid" 2>/dev/null
    echo "wine-session.sh: Xvfb did not start" >&2
    return 1
  fi
  wine_screen=:$number
}

wine_screen_stop() {
  kill "$1" 2>/dev/null
}

# Wine programs of the prefix in DIR run quiet, without the Mono and Gecko prompts and
# without Wine's menu builder (which writes .desktop files and icons for every shortcut),
# unless the caller set WINEDEBUG or WINEDLLOVERRIDES; what the Linux libraries below
# Wine keep (fontconfig's cache, the sound server's cookie) goes into the prefix too, so
# that nothing lands in the home folder.
wine_scratch_environment() {
  local dir=$1
  export WINEPREFIX=$dir WINEDEBUG=${WINEDEBUG:--all}
  # A prefix made for another Windows user (wine-template.sh) runs as that user.
  if [ -n "${QUIB_WINE_USER:-}" ]; then export USER=$QUIB_WINE_USER LOGNAME=$QUIB_WINE_USER; fi
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml=;winemenubuilder.exe=d"}
  export XDG_CACHE_HOME=$dir/.xdg/cache XDG_CONFIG_HOME=$dir/.xdg/config XDG_DATA_HOME=$dir/.xdg/data
}

# Copies the template into DIR unless DIR holds a prefix. The system DLLs are hard links
# into the template (they are only ever read) and the registry files, which Wine
# rewrites, real copies; with "copied", for a prefix kept between runs while the template
# may be made anew, every file is a real copy. Its programs then run as
# wine_scratch_environment says.
wine_use_prefix() {
  local dir=$1 template
  if [ ! -d "$dir/drive_c" ]; then
    template=$("$wine_session_tools/wine-template.sh") || return 1
    mkdir -p "$dir"
    if [ "${2:-}" = copied ]; then
      cp -a "$template/." "$dir/"
    else
      cp -al "$template/." "$dir/"
      for f in "$template"/*.reg; do cp --remove-destination "$f" "$dir/"; done
    fi
    rm -f "$dir/.quib-ready"
  fi
  wine_scratch_environment "$dir"
}

wine_session_start() {
  wine_use_prefix "$1" || return 1
  wine_screen_start "${2:-}" || return 1
  wine_session_prefix=$1
  wine_session_screen_pid=$wine_screen_pid
  export DISPLAY=$wine_screen QUIB_WINE_KEEP=$1 QUIB_WINE_DISPLAY=$wine_screen
}

# "wineserver -k" only asks the server to end its programs and returns at once; the wait
# lets the server write the registry and go, so that the next program of the prefix never
# meets a server on its way out.
wine_prefix_stop() {
  WINEPREFIX=$1 wineserver -k 2>/dev/null
  WINEPREFIX=$1 wineserver -w 2>/dev/null
  return 0
}

# Safe to call twice, and before wine_session_start: a cleanup trap may run at any point.
wine_session_end() {
  # The Wine programs go before the screen, so that none of them loses it.
  [ -n "${wine_session_prefix:-}" ] && wine_prefix_stop "$wine_session_prefix"
  [ -n "${wine_session_screen_pid:-}" ] && wine_screen_stop "$wine_session_screen_pid"
  wine_session_prefix= wine_session_screen_pid=
  return 0
}

# Wine then draws frames, a desktop and a task bar as Windows does. The Wine session that
# wrote the settings ends, so that the next program starts on the desktop.
wine_desktop() {
  local dir=$1 size=$2
  WINEPREFIX=$dir wine_fixed_layout wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1 &&
    WINEPREFIX=$dir wine_fixed_layout wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$size" /f >/dev/null 2>&1
  local rc=$?
  wine_prefix_stop "$dir"
  return $rc
}

# Wine draws the minimise, maximise and close glyphs of a caption with the Marlett font;
# without it they come out as the letters "0 1 r". Debian ships Wine's own Marlett in
# fonts-wine, in a folder that Wine 8 does not load fonts from, so the prefix gets a copy in
# its Fonts folder, where Windows keeps the font too.
wine_marlett=/usr/share/wine/fonts/marlett.ttf
wine_caption_font() {
  local fonts=$1/drive_c/windows/Fonts
  [ -f "$fonts/marlett.ttf" ] && return 0
  if [ ! -f "$wine_marlett" ]; then
    echo "wine-session.sh: $wine_marlett is missing (package fonts-wine)" >&2
    return 1
  fi
  mkdir -p "$fonts" && cp "$wine_marlett" "$fonts/"
}

# A prefix for running the timer by hand, made from the template the first time and kept
# between runs; every run gives it the caption font, which prefixes made before lack.
wine_run_prefix() {
  local dir=$1 fresh=0
  [ -d "$dir/drive_c" ] || fresh=1
  wine_use_prefix "$dir" copied || return 1
  wine_caption_font "$dir" || return 1
  [ $fresh = 1 ] || return 0
  if [ "${2:-}" = desktop ]; then
    wine_desktop "$dir" 1024x768
  else
    # The test template leaves windows to Wine alone; on a display the window manager frames them.
    wine_fixed_layout wine reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1 || true
    wineserver -w
  fi
}
