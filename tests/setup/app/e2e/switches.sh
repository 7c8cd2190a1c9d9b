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
    question "Setup cannot write its log file $cat_w\\Plovane.UNA: Setup itself reads or writes that file. Nothing was changed." \
    answer 1 exit 26
  step "The window does not install into the folder of the log"
  mkdir -p "$c/Apps/Quib"
  drive start 'C:\dist\Setup.exe /LOG=C:\Apps\Quib\setup.log' window set IDC_FOLDER 'C:\Apps\Quib' check IDC_AGREE 1 \
    click IDC_INSTALL question "Setup writes its log file into this folder." answer 1 click IDC_CANCEL question cancel \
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
