#!/usr/bin/env bash
# Fails when a Windows program imports anything but the system DLLs it is allowed, or
# statically imports a function that Windows 7 lacks (those are looked up at run time).
# With --wide, also when it imports the ANSI form of a function (a name ending in "A" after a
# lower-case letter or digit): such a program calls only the wide forms.
# Usage: check-imports.sh objdump ALLOWED_DLLS [--wide] program.exe...   (ALLOWED_DLLS: comma list)
set -u
objdump=$1; allowed=",$(echo "$2" | tr 'a-z' 'A-Z'),"; shift 2
wide=0
if [ "${1:-}" = --wide ]; then wide=1; shift; fi
# Functions newer than Windows 7, or ones we promise to look up at run time.
late='^(SetDefaultDllDirectories|AddDllDirectory|RemoveDllDirectory|GetDpiForWindow|GetDpiForSystem|GetDpiForMonitor|SetProcessDpiAwareness|SetProcessDpiAwarenessContext|SetThreadDpiAwarenessContext|GetThreadDpiAwarenessContext|GetWindowDpiAwarenessContext|AreDpiAwarenessContextsEqual|AdjustWindowRectExForDpi|GetSystemMetricsForDpi|SystemParametersInfoForDpi|EnableNonClientDpiScaling|SetLayeredWindowAttributes|GetSystemTimePreciseAsFileTime|CreateFile2|GetCurrentPackageId|PathCchCombine|PathCchAppend)$'
status=0
for exe in "$@"; do
  dump=$("$objdump" -p "$exe") || { echo "FAIL $exe: objdump failed"; status=1; continue; }
  dlls=$(echo "$dump" | sed -n 's/^\s*DLL Name: //p' | tr 'a-z' 'A-Z' | sort -u)
  [ -n "$dlls" ] || { echo "FAIL $exe: no import table found"; status=1; }
  for d in $dlls; do
    case "$allowed" in
      *",$d,"*) ;;
      *) echo "FAIL $exe imports $d"; status=1 ;;
    esac
  done
  # Function names follow the DLL Name lines as "  hint  name" rows.
  funcs=$(echo "$dump" | awk '/DLL Name:/ {on=1; next} on && NF == 3 && $1 ~ /^[0-9a-f]+$/ {print $3}' | sort -u)
  bad=$(echo "$funcs" | grep -E "$late" || true)
  if [ -n "$bad" ]; then echo "FAIL $exe statically imports: $(echo $bad)"; status=1; fi
  if [ $wide = 1 ]; then
    ansi=$(echo "$funcs" | grep -E '[a-z0-9]A$' || true)
    if [ -n "$ansi" ]; then echo "FAIL $exe imports ANSI functions: $(echo $ansi)"; status=1; fi
  fi
  [ $status = 0 ] && echo "ok $exe: $(echo $dlls)"
done
exit $status
