#!/usr/bin/env bash
# Runs a Windows test program under Wine with the display language and ANSI code page of a
# locale ("ja_JP": Japanese, code page 932), compiled once into the build folder, since the
# machine itself has only C.UTF-8.
# Usage: run_in_locale.sh TOOLS_DIR LOCALE BUILD_DIR program.exe [args...]
set -u
tools=$1 locale=$2 build=$3; shift 3
folder=$build/locales
if [ ! -d "$folder/$locale.UTF-8" ]; then
  mkdir -p "$folder"
  localedef -i "$locale" -f UTF-8 "$folder/$locale.UTF-8" || { echo "localedef $locale failed" >&2; exit 1; }
fi
LOCPATH=$folder LANG=$locale.UTF-8 LC_ALL=$locale.UTF-8 exec "$tools/wine-run.sh" "$@"
