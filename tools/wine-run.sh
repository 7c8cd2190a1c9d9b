#!/usr/bin/env bash
# Runs one Windows program under Wine in a fresh copy of the template prefix, so that
# every test starts from the same clean Windows and no test sees another's files.
# Usage: wine-run.sh program.exe [args...]
# QUIB_WINE_KEEP=DIR keeps the prefix in DIR instead of a throw-away folder.
# QUIB_WINE_DISPLAY=:N runs on that screen (a session of tools/wine-session.sh sets both).
# QUIB_WINE_LIMIT=N ends a program still running after N seconds, saying what ran.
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

# The processes running in the prefix, one a line: pid, state, kernel wait, command line.
prefix_processes() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}; pid=${pid%/environ}
    tr '\0' '\n' 2>/dev/null <"$environ" | grep -qxF "WINEPREFIX=$prefix" || continue
    echo "  $pid $(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) $(cat "/proc/$pid/wchan" 2>/dev/null)" \
      "$(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")"
  done
}

# The Wine loader for the program. The "wine" command loads a 32-bit program into its own
# process, but a 64-bit one it hands to start.exe, which starts it as a process of its own:
# one more process start, whose failure start.exe reports only as "ShellExecuteEx failed"
# while the program never runs. Wine's 64-bit loader runs a 64-bit program in its own
# process, as "wine" does a 32-bit one. Both run without address randomisation
# (wine_fixed_layout in wine-session.sh).
wine64_loader=$(command -v wine64 || echo /usr/lib/wine/wine64)
loader_for() { # program (a Linux path, or a Windows one on the prefix's C: or Z: drive)
  local file=$1 offset
  case $file in
    [Cc]:\\*) file=$prefix/drive_c/${file:3} ;;
    [Zz]:\\*) file=/${file:3} ;;
  esac
  file=${file//\\//}
  if [ -x "$wine64_loader" ] && [ -f "$file" ] && offset=$(od -An -tu4 -j60 -N4 "$file" 2>/dev/null) &&
     [ "$(od -An -tx2 -j$((offset + 4)) -N2 "$file" 2>/dev/null | tr -d ' ')" = 8664 ]; then
    echo "$wine64_loader"
  else
    echo wine
  fi
}

# Runs the program. With QUIB_WINE_LIMIT=N, one that has not ended after N seconds is
# reported with what runs in its prefix and then ended, so that a hang says where it hung
# rather than running into the caller's own time limit unexplained.
run_bounded() {
  local loader; loader=$(loader_for "$1")
  if [ -z "${QUIB_WINE_LIMIT:-}" ]; then
    wine_fixed_layout "$loader" "$@"
    rc=$?
    return
  fi
  wine_fixed_layout "$loader" "$@" &
  local program=$! watcher
  # The pause holds no output of the caller's, so that nothing waits for it once it is ended.
  ( trap 'kill "$pause" 2>/dev/null; exit 0' TERM
    sleep "$QUIB_WINE_LIMIT" </dev/null >/dev/null 2>&1 &
    pause=$!
    wait "$pause" || exit 0
    echo "wine-run.sh: $* did not end within $QUIB_WINE_LIMIT s; in its prefix:" >&2
    prefix_processes >&2
    kill "$program" 2>/dev/null ) &
  watcher=$!
  wait "$program"
  rc=$?
  kill "$watcher" 2>/dev/null
  wait "$watcher" 2>/dev/null
}

# Each program gets a screen of its own, so that tests running side by side never take
# the focus or the foreground from each other, unless the caller's session gives one.
rc=1
if [ -n "${QUIB_WINE_DISPLAY:-}" ]; then
  if wine_use_prefix "$prefix"; then
    DISPLAY=$QUIB_WINE_DISPLAY run_bounded "$@"
    wine_prefix_stop "$prefix"  # the program's Wine session ends with it, the screen stays
  fi
elif wine_session_start "$prefix"; then
  run_bounded "$@"
  wine_session_end
fi
[ $throwaway = 1 ] && rm -rf "$prefix"
exit $rc
