# Setup end to end, switches: what a command line may not make Setup do. A /D= that names
# a device or a \\?\ or \\.\ path, a /LOG= that is or would replace a file Setup reads or
# writes, and an odd double quote in a silent line are each refused before anything is
# written. Sourced by e2e.sh, which runs one case_NAME; CMake makes a test of each case.

case_device_folders() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  mkdir -p "$c/logs" "$c/x"
  local folder
  step "A /D= that is no folder of plain names on a drive or a share ends with 17, and nothing is installed"
  for folder in '\\?\C:\qm' '\\.\C:\qm' "\\\\?\\C:\\$programs\\Common Files\\Plovane" CON NUL COM1 'C:\x\NUL' \
    'C:\x\COM1.txt' 'C:\x\lpt1\y'; do
    rm -f "$c/logs/d.log"
    drive start "C:\\dist\\Setup.exe /S /LOG=C:\\logs\\d.log /D=$folder" quiet 17
    expect_log "$c/logs/d.log" "Exit code: 17"
  done
  expect_no_file "$c/qm"; expect_no_file "$c/x/y"; expect_no_file "$catalog/Quib.UNA"
  step "The window refuses them too"
  drive start 'C:\dist\Setup.exe' window set IDC_FOLDER '\\?\C:\qm' check IDC_AGREE 1 click IDC_INSTALL \
    question "is not a folder on a drive or a share" answer 1 click IDC_CANCEL question cancel answer 1 exit 20
  expect_no_file "$c/qm"
}

case_log_files() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  install_with dist
  mkdir -p "$c/logs"
  local cat_w="C:\\$programs\\Common Files\\Plovane" f_w="C:\\$programs\\Quib" log
  snapshot "$work/installed"
  cp "$c/dist/package.INA" "$work/package-before"; cp "$c/dist/Setup.exe" "$work/setup-before"
  step "A silent install whose /LOG= is or would replace a file of Setup's ends with 26, and nothing is written"
  for log in "$cat_w\\Plovane.UNA" "$cat_w\\Quib.UNA" "$cat_w\\Setup.exe" "$cat_w\\Quib.UNA.new" 'C:\dist\package.INA' \
    'C:\dist\Setup.exe' 'C:\dist\ReadMe.htm' "$f_w\\Quib.exe" "$f_w\\New.log"; do
    drive start "C:\\dist\\Setup.exe /S \"/LOG=$log\"" quiet 26
  done
  snapshot "$work/after"
  expect_same_snapshot "$work/installed" "$work/after" "a refused /LOG="
  expect_same "$work/package-before" "$c/dist/package.INA"
  expect_same "$work/setup-before" "$c/dist/Setup.exe"
  for gone in "$catalog/Quib.UNA.new" "$c/dist/ReadMe.htm" "$c/$programs/Quib/New.log"; do expect_no_file "$gone"; done
  step "So does a silent uninstall, whose /LOG= lies in the catalog folder or the install folder"
  for log in "$cat_w\\Quib.UNA" "$f_w\\Quib.exe" "$f_w\\uninstall.log"; do
    drive start "\"$cat_w\\Setup.exe\" /QUIB /S \"/LOG=$log\"" quiet 26
  done
  snapshot "$work/after"
  expect_same_snapshot "$work/installed" "$work/after" "a refused /LOG= of an uninstall"
  step "Interactively the refusal says why"
  drive start "C:\\dist\\Setup.exe \"/LOG=$cat_w\\Plovane.UNA\"" \
    question "Setup cannot write its log file $cat_w\\Plovane.UNA: Setup itself uses that file. Nothing was changed." \
    answer 1 exit 26
  step "The window does not install into the folder of the log"
  mkdir -p "$c/Apps/Quib"
  drive start 'C:\dist\Setup.exe /LOG=C:\Apps\Quib\setup.log' window set IDC_FOLDER 'C:\Apps\Quib' check IDC_AGREE 1 \
    click IDC_INSTALL question "Setup's log file is in this folder." answer 1 click IDC_CANCEL question cancel \
    answer 1 exit 20
  [ "$(ls "$c/Apps/Quib")" = setup.log ] || fail "expected only the log in C:\Apps\Quib: $(ls "$c/Apps/Quib")"
  step "A log anywhere else is written, also over an earlier one"
  echo earlier >"$c/logs/ok.log"
  drive start 'C:\dist\Setup.exe /S /LOG=C:\logs\ok.log' quiet 0
  expect_log "$c/logs/ok.log" "Setup 0.89: install, silent" "Exit code: 0"
  grep -q earlier "$c/logs/ok.log" && fail "expected the earlier log replaced"
  return 0
}

case_odd_quote() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  step "A silent line with an odd double quote ends with 18 at once, showing nothing"
  drive start 'C:\dist\Setup.exe /S /D=C:\odd"q' quiet 18
  expect_no_file "$c/odd\"q"; expect_no_file "$c/oddq"
  step "Without /S such a line opens the window, as before"
  drive start 'C:\dist\Setup.exe /D=C:\odd"q' window expect-text IDC_FOLDER "C:\\$programs\\Quib" \
    click IDC_CANCEL question cancel answer 1 exit 20
}

# The switches administrators type from habit: /SILENT and /VERYSILENT for /S, /NORESTART,
# a quoted /D=, and a folder whose parents do not exist yet.
case_habit_switches() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  mkdir -p "$c/logs"
  local cat_w="C:\\$programs\\Common Files\\Plovane"
  step "/VERYSILENT /NORESTART with a quoted \"/D=...\" whose folders do not exist: every one is made"
  drive start "C:\\dist\\Setup.exe /VERYSILENT /NORESTART \"/D=C:\\Tools\\Quib Timer\" /LOG=C:\\logs\\v.log" quiet 0
  expect_file "$c/Tools/Quib Timer/Quib.exe"
  expect_log "$c/logs/v.log" "Install folder: C:\\Tools\\Quib Timer\\" "Exit code: 0"
  step "An unknown switch is refused with 18, naming it, and never becomes an uninstall request"
  drive start "\"$cat_w\\Setup.exe\" /S /NORESTARTX /LOG=C:\\logs\\u.log" quiet 18
  expect_log "$c/logs/u.log" "Notice: Setup does not know the switch /NORESTARTX Nothing was changed." "Exit code: 18"
  drive start "\"$cat_w\\Setup.exe\" /VERYSILENT /QUIB /NORESTART" quiet 0
  expect_no_file "$c/Tools/Quib Timer"
  step "/SILENT with /D=\"...\" and a switch after it"
  drive start "C:\\dist\\Setup.exe /D=\"C:\\Apps 2\\Quib\" /SILENT" quiet 0
  expect_file "$c/Apps 2/Quib/Quib.exe"
  drive start "\"$cat_w\\Setup.exe\" /QUIB /S" quiet 0
  step "A folder that cannot be made is named"
  echo file >"$c/Blocked"
  drive start "C:\\dist\\Setup.exe /S /LOG=C:\\logs\\b.log /D=C:\\Blocked\\Quib" quiet 24
  expect_log "$c/logs/b.log" "Silent answer: Abandon installation" "Exit code: 24"
  grep -q "^Question: Cannot write C:\\\\Blocked\\\\Quib: " "$c/logs/b.log" || fail "expected the question to name C:\\Blocked\\Quib: $(cat "$c/logs/b.log")"
  step "An install abandoned after its folders were made leaves none of them"
  printf 300 >"$c/disk.txt"  # room for the uninstall file, written first, and no more
  QUIB_SETUP_DISK_LIMIT_FILE='C:\disk.txt' drive start 'C:\dist\Setup.exe' window set IDC_FOLDER 'C:\Deep\er\Quib' \
    check IDC_AGREE 1 click IDC_INSTALL question "the disk is full" answer 2 exit 21
  expect_no_file "$c/Deep"
}

# Per-monitor DPI awareness: at 96 and at 192 DPI the installer window and the question box
# are laid out in proportion and drawn at the screen's DPI, not stretched.
case_dpi() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  local dpi
  for dpi in 96 192; do
    step "At $dpi DPI"
    w reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null
    w reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null
    drive start 'C:\dist\Setup.exe' window expect-dpi $dpi shot "C:\\installer-$dpi.bmp" click IDC_CANCEL \
      question "cancel the installation" expect-dpi $dpi shot "C:\\question-$dpi.bmp" answer 1 exit 20
    convert "$c/installer-$dpi.bmp" "$SETUP_SHOTS/installer-window-$dpi-dpi-$SETUP_ARCH.png" || fail "no screenshot"
    convert "$c/question-$dpi.bmp" "$SETUP_SHOTS/question-box-$dpi-dpi-$SETUP_ARCH.png" || fail "no screenshot"
  done
  local name small large
  for name in installer question; do
    small=$(identify -format %w "$c/$name-96.bmp"); large=$(identify -format %w "$c/$name-192.bmp")
    [ $((large * 10)) -ge $((small * 18)) ] && [ $((large * 10)) -le $((small * 22)) ] ||
      fail "expected the $name at 192 DPI about twice as wide as at 96 DPI: $small and $large pixels"
  done
}
