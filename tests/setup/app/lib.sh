# Shared steps of Setup's end-to-end tests: a Wine prefix of the test's own (copied from
# the template), one virtual screen for all its programs, the test helper programs in
# C:\t, packages made with quibpack, and checks that say what they expected.
# Needs: SETUP_BIN (the build's bin folder), QUIBPACK (a quibpack for this machine),
# SETUP_SOURCE (the project), SETUP_ARCH (i686 or x86_64); SETUP_DIST when dist/ exists.
set -u
tools=$SETUP_SOURCE/tools
work=$(mktemp -d "${TMPDIR:-/tmp}/setup-e2e.XXXXXX")
prefix=$work/prefix
c=$prefix/drive_c
# SETUP_WINE_USER: the prefix's user has that name (for names the ANSI code page lacks);
# its prefix is made from a template of its own.
user=${SETUP_WINE_USER:-$(whoami)}
if [ -n "${SETUP_WINE_USER:-}" ]; then
  # Wine takes the user's folders from USER at every start, not only at the first boot.
  export QUIB_WINE_TEMPLATE=$work/template QUIB_WINE_USER=$SETUP_WINE_USER LANG=C.UTF-8 \
    USER=$SETUP_WINE_USER LOGNAME=$SETUP_WINE_USER
fi
if [ "$SETUP_ARCH" = i686 ]; then
  view=/reg:32; programs="Program Files (x86)"
else
  view=/reg:64; programs="Program Files"
fi
appdata="$c/users/$user/AppData/Roaming"
localdata="$c/users/$user/AppData/Local"
startmenu="$appdata/Microsoft/Windows/Start Menu/Programs/Vostrane"
commonstart="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vostrane"
desktop="$c/users/$user/Desktop"
quicklaunch="$appdata/Microsoft/Internet Explorer/Quick Launch"
catalog="$c/$programs/Common Files/Plovane"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
user_uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'

. "$tools/wine-session.sh"
cleanup() {
  wine_session_end
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "--- $*"; }

# One session for every program of the test, so that the driver sees Setup's windows.
wine_session_start "$prefix" || fail "no Wine session (above)"

# No single program of a case runs for two minutes: one that does is a hang, reported with
# what ran in the prefix before the case's own time limit would end it unexplained.
w() { QUIB_WINE_LIMIT=${QUIB_WINE_LIMIT:-120} "$tools/wine-run.sh" "$@"; }
drive() { w 'C:\t\setup_driver.exe' "$@" || fail "the driver stopped at a step (above), exit code $?"; }

# The prefix: the template, with the user's folders made real (Wine links the desktop
# to the home folder), the Quick Launch folder Windows has, and the test programs.
w cmd /c exit >/dev/null 2>&1
mkdir -p "$desktop" "$quicklaunch" "$c/t" "$c/dist"
for p in setup_driver setup_link_reader setup_shell_witness setup_stand_in; do
  cp "$SETUP_BIN/$p.exe" "$c/t/"
done

# The shell's handlers for web addresses and .htm files record what they were asked.
register_witness() {
  local command='"C:\t\setup_shell_witness.exe" "%1"'
  for k in 'HKCR\http\shell\open\command' 'HKCR\https\shell\open\command' 'HKCR\htmlfile\shell\open\command'; do
    w reg add "$k" /ve /d "$command" /f >/dev/null
  done
  w reg add 'HKCR\.htm' /ve /d htmlfile /f >/dev/null
}
# A program that Setup starts runs on its own and ends with the test's Wine session, which
# ends with each driver: the driver waits for what it writes (file-has), and the checks
# here read it afterwards.
witnessed() { # text: the witness was asked to open it
  grep -qF -- "$1" "$c/witness.txt" 2>/dev/null || fail "expected the shell to open $1; it opened: $(cat "$c/witness.txt" 2>/dev/null)"
}

# make_package FOLDER LINES...: a package from a description of LINES (file= names are
# taken from C:\t's stand-in or from files made in FOLDER/files).
make_package() {
  local folder=$1; shift
  mkdir -p "$folder"
  printf '%s\n' "$@" >"$folder/description"
  "$QUIBPACK" "$folder/description" "$folder/package.INA"
}

# A stand-in timer package: Quib.exe (the stand-in program), ReadMe.htm, DefSet.txt.
stand_in_files() { # folder
  mkdir -p "$1"
  cp "$SETUP_BIN/setup_stand_in.exe" "$1/Quib.exe"
  echo '<html><body>Quib help</body></html>' >"$1/ReadMe.htm"
  cp "$SETUP_SOURCE/setup/dist/DefSet.txt" "$1/DefSet.txt"
}
stand_in_package() { # folder, extra description lines...
  local folder=$1; shift
  stand_in_files "$folder/files"
  make_package "$folder" name=Quib "purpose=A countdown and count-up timer" version=1.220 \
    "licence=$SETUP_SOURCE/setup/dist/Licence.txt" key=QUIB log=Quib "flags=${STAND_IN_FLAGS:-oftenrunning}" \
    file=files/Quib.exe file=files/ReadMe.htm file=files/DefSet.txt "$@" >/dev/null ||
    fail "quibpack refused the stand-in package"
}

# put_setup FOLDER PACKAGE [SETUP]: Setup (the test build unless told) and a package in
# C:\FOLDER.
put_setup() {
  mkdir -p "$c/$1"
  cp "${3:-$SETUP_BIN/SetupTestSeam.exe}" "$c/$1/Setup.exe"
  cp "$2" "$c/$1/"
}

# The installer window of C:\FOLDER\Setup.exe, agreed and installed with the defaults
# and the extra steps given (before Install).
install_with() { # folder, driver steps...
  local folder=$1; shift
  drive start "C:\\$folder\\Setup.exe" window "$@" check IDC_AGREE 1 click IDC_INSTALL question "Install Complete" answer 1 exit 0
}
uninstall_with() { # command line, driver steps after the first question
  local command=$1; shift
  drive start "$command" question "This action will uninstall" answer 1 "$@" exit 0
}

expect_file() { [ -f "$1" ] || fail "expected the file $1"; }
expect_no_file() { [ ! -e "$1" ] || fail "expected no $1$([ -d "$1" ] && echo "; it holds: $(ls -A "$1" | tr '\n' ' ')")"; }
expect_same() { cmp -s "$1" "$2" || fail "expected $2 to hold the bytes of $1"; }
expect_bytes() { # file, hex of its whole content
  local got; got=$(od -An -tx1 -v "$1" | tr -d ' \n')
  [ "$got" = "$2" ] || fail "expected $1 to hold $2, got $got"
}
# The package's check lives in header bytes 41..48: zeroed, a package patched by hand
# reads as one made without the check; one byte flipped, a sealed package is damaged.
unseal() { dd if=/dev/zero of="$1" bs=1 seek=41 count=8 conv=notrunc status=none; }
flip_byte() { # file, offset
  local byte; byte=$(od -An -tu1 -j"$2" -N1 "$1" | tr -d ' ')
  printf "\\x$(printf %02x $((byte ^ 0x55)))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
hex() { printf '%s' "$1" | od -An -tx1 -v | tr -d ' \n'; }
package_kb() { od -An -tu4 -j33 -N4 "$1" | tr -d ' '; }  # the header's size in KB
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8)))"; }
# write_log FILE FOLDER NAMES...: an uninstall log of the program Quib, by hand.
write_log() {
  local file=$1 folder=$2 LC_ALL=C; shift 2
  {
    printf 'PLVA0087U'; le16 5; printf 'Quib\0'; printf 01
    le16 $((${#folder} + 1)); printf '%s\0' "$folder"; printf '\0\0'
    le16 $#; for n in "$@"; do le16 ${#n}; printf '%s' "$n"; done; printf '\0\0'
  } >"$file"
}
# write_wide_log FILE ANSI_FOLDER WIDE_FOLDER NAMES...: the same, with the whole folder in
# UTF-8 behind it, as Setup writes a folder the ANSI code page lacks.
write_wide_log() {
  local file=$1 ansi=$2 wide=$3; shift 3
  write_log "$file" "$ansi" "$@"
  local LC_ALL=C
  { printf UTF8; le16 $((${#wide} + 1)); printf '%s\0' "$wide"; } >>"$file"
}
# expect_wide_log FILE FOLDER: the uninstall log holds FOLDER whole, in UTF-8 behind its blocks.
expect_wide_log() {
  local LC_ALL=C
  local tail; tail=$(tail -c $((${#2} + 7)) "$1" | od -An -tx1 -v | tr -d ' \n')
  [ "$tail" = "$(hex UTF8)$(printf '%02x%02x' $(((${#2} + 1) & 255)) $(((${#2} + 1) >> 8)))$(hex "$2")00" ] ||
    fail "expected $1 to end in the folder $2 in UTF-8, it ends in $tail"
}
load_reg() { regdump=$(w reg query "$1" "$view" 2>/dev/null | tr -d '\r'); }
reg_value() { echo "$regdump" | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }
expect_reg() { # value name (of the key load_reg read), expected text of the value
  local got; got=$(reg_value "$1")
  [ "$got" = "$2" ] || fail "expected the registry value $1 = $2, got '$got'"
}
expect_no_reg_key() {
  w reg query "$1" "$view" >/dev/null 2>&1 && fail "expected no registry key $1"
  return 0
}
pending_renames() { w reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations 2>/dev/null | tr -d '\r'; }
link_of() { w 'C:\t\setup_link_reader.exe' "$@" | tr -d '\r'; }
expect_links() { # pairs: Windows path of a link, expected "target|arguments|working folder"
  local paths=() wanted=() got
  while [ $# -gt 0 ]; do paths+=("$1"); wanted+=("$2"); shift 2; done
  mapfile -t got < <(link_of "${paths[@]}")
  for i in "${!paths[@]}"; do
    [ "${got[$i]:-}" = "${wanted[$i]}" ] || fail "expected the link ${paths[$i]} to lead to ${wanted[$i]}, got '${got[$i]:-}'"
  done
}

winpath() { echo "C:${1#$c}" | tr / '\\'; }
# snapshot FILE: what installs and uninstalls leave, into FILE: every file under the
# program files, the users' folders and ProgramData (a link by its target, any other file
# by its bytes), and both uninstall lists of the registry. Temporary files and C:\logs
# are left out.
snapshot() {
  local f
  {
    find "$c/$programs" "$c/users" "$c/ProgramData" -type f ! -path '*/Temp/*' 2>/dev/null | sort |
      while read -r f; do
        if [[ $f == *.lnk ]]; then echo "$f -> $(link_of "$(winpath "$f")")"; else echo "$f $(md5sum <"$f" | cut -c1-32)"; fi
      done
    w reg query "$uninstall_key" /s "$view" 2>/dev/null | tr -d '\r'
    w reg query "$user_uninstall_key" /s 2>/dev/null | tr -d '\r'
  } >"$1"
}
expect_same_snapshot() { # earlier snapshot, later one, what they are
  diff "$1" "$2" >&2 || fail "expected $3 to leave the same files, links and registry values"
}
expect_log() { # log file, lines it holds
  local log=$1 line; shift
  for line in "$@"; do
    tr -d '\r' <"$log" | grep -qxF -- "$line" || fail "expected the line '$line' in the log; it holds: $(cat "$log")"
  done
}

# The package under test: the real dist/ when the build made it, else a stand-in timer.
timer_package() { # folder for the stand-in
  if [ -n "${SETUP_DIST:-}" ] && [ -f "$SETUP_DIST/Quib.INA" ]; then
    echo "$SETUP_DIST/Quib.INA"
  else
    stand_in_package "$1"; echo "$1/package.INA"
  fi
}

real_timer() { [ -n "${SETUP_DIST:-}" ] && [ -f "$SETUP_DIST/Quib.INA" ]; }

# The files of the timer's package, in its order: the program, its help, (the real one)
# the translations of its strings file, and the marker of the per-user data folder.
timer_files() {
  if real_timer; then
    echo Quib.exe ReadMe.htm Strings.de.txt Strings.es.txt Strings.fr.txt Strings.ja.txt Strings.ru.txt \
      Strings.zh-CN.txt DefSet.txt
  else
    echo Quib.exe ReadMe.htm DefSet.txt
  fi
}

# The bytes of the uninstall log that an install of the timer into folder writes.
timer_log_hex() { # folder (Windows form, ending in a backslash)
  local folder=$1 n names= file length files
  read -r -a files <<<"$(timer_files)"
  n=$(printf '%04x' $(( ${#folder} + 1 )))
  for file in "${files[@]}"; do
    length=$(printf '%04x' ${#file})
    names+="${length:2:2}${length:0:2}$(hex "$file")"
  done
  echo "$(hex PLVA0087U)0500$(hex Quib)00$(hex 01)${n:2:2}${n:0:2}$(hex "$folder")000000$(printf '%02x' ${#files[@]})00${names}0000"
}

timer_record_hex() { echo "$(hex QUIB)00$(hex Quib)0000000000$(hex 1220)00"; }
