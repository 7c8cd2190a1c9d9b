# Setup end to end, silent: Silent runs (/S) with their switches, logs and exit codes, for administrators and package managers.
# Sourced by e2e.sh, which runs one case_NAME; CMake makes a test of each case.

case_silent_install() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  local folder='C:\Apps\My Quib' installed="\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\""
  local cat_w="C:\\$programs\\Common Files\\Plovane"
  settings() { mkdir -p "$appdata/Vostrane/Quib"; echo settings >"$appdata/Vostrane/Quib/dQuib.dat"; }
  mkdir -p "$c/Apps"  # Setup makes the install folder, one level
  step "An interactive install into a typed folder with the window's defaults, and its uninstall keeping the settings"
  drive start 'C:\dist\Setup.exe' window set IDC_FOLDER "$folder" check IDC_AGREE 1 click IDC_INSTALL \
    question "Install Complete" answer 1 exit 0
  settings
  snapshot "$work/installed"
  uninstall_with "$installed /QUIB" question "Delete User Settings" answer 2 question "Quib Removed" answer 1
  snapshot "$work/removed"
  step "The same install with /S, /LOG= and /D= (with spaces) shows no window and leaves the same"
  mkdir -p "$c/logs"
  drive start "C:\\dist\\Setup.exe /S /LOG=C:\\logs\\install.log /D=$folder" quiet 0
  settings
  snapshot "$work/silent"
  expect_same_snapshot "$work/installed" "$work/silent" "the silent install"
  expect_log "$c/logs/install.log" "Setup 0.89: install, silent" "Program: Quib" "Version: 1.220" \
    "Licence: accepted by the one who chose /S" "Install folder: $folder\\" "File: $folder\\Quib.exe" \
    "File: $folder\\ReadMe.htm" "File: $folder\\DefSet.txt" "Uninstall file: $cat_w\\Quib.UNA" \
    "Setup copy: $cat_w\\Setup.exe" "Registry key: HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quib" \
    "Registry value: QuietUninstallString = $installed /QUIB /S" "Registry value: InstallLocation = $folder" \
    "Catalog record: QUIB" \
    "Shortcut: C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Vostrane\\Quib.lnk" \
    "Notice: Install Complete" "Exit code: 0"
  step "A silent uninstall through QuietUninstallString shows no window and leaves what the interactive one left"
  load_reg "$uninstall_key\\Quib"
  expect_reg QuietUninstallString "$installed /QUIB /S"
  drive start "$(reg_value QuietUninstallString)" quiet 0
  snapshot "$work/silent-removed"
  expect_same_snapshot "$work/removed" "$work/silent-removed" "the silent uninstall"
  step "/ALLUSERS puts the Start-menu link in the common Start menu, as the window's scope does"
  drive start 'C:\dist\Setup.exe /ALLUSERS /S' quiet 0
  expect_file "$commonstart/Quib.lnk"
  expect_no_file "$startmenu/Quib.lnk"
}

case_silent_user() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  local catalog_local="$localdata/Vostrane/Plovane" f="$localdata/Vostrane/Quib"
  local cat_w; cat_w=$(winpath "$catalog_local")
  step "An interactive install without administrator rights, and its uninstall"
  QUIB_SETUP_NO_ADMIN=1 install_with dist
  snapshot "$work/installed"
  QUIB_SETUP_NO_ADMIN=1 drive start "\"$cat_w\\Setup.exe\" /QUIB" question "This action will uninstall" answer 1 \
    question "Delete User Settings" answer 2 question "Quib Removed" answer 1 exit 0 gone "$cat_w"
  snapshot "$work/removed"
  step "/S /CURRENTUSER with administrator rights makes the same install for the current user"
  drive start 'C:\dist\Setup.exe /S /CURRENTUSER' quiet 0
  snapshot "$work/silent"
  expect_same_snapshot "$work/installed" "$work/silent" "the silent install for the current user"
  expect_no_reg_key "$uninstall_key\\Quib"
  step "Its QuietUninstallString in the user's list, run with administrator rights and a log, removes it as the user's"
  load_reg "$user_uninstall_key\\Quib"
  expect_reg QuietUninstallString "\"$cat_w\\Setup.exe\" /QUIB /S"
  mkdir -p "$c/logs"
  drive start "$(reg_value QuietUninstallString) /LOG=C:\\logs\\uninstall.log" quiet 0 gone "$cat_w"
  snapshot "$work/silent-removed"
  expect_same_snapshot "$work/removed" "$work/silent-removed" "the silent uninstall for the current user"
  local fw; fw=$(winpath "$f")
  expect_log "$c/logs/uninstall.log" "Setup 0.89: uninstall, silent" "Uninstall key: QUIB" "Program: Quib" \
    "Question: This action will uninstall Quib and cannot be undone." "Silent answer: Continue with UnInstall" \
    "File removed: $fw\\Quib.exe" "File removed: $fw\\DefSet.txt" "Folder removed: $fw\\" \
    "Silent answer: No, do not do this" \
    "Registry key removed: HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quib" \
    "Catalog record removed: QUIB" "Removed once Setup has ended: $cat_w" "Notice: Quib Removed" "Exit code: 0"
  step "/S without administrator rights makes the same install"
  QUIB_SETUP_NO_ADMIN=1 drive start 'C:\dist\Setup.exe /S' quiet 0
  snapshot "$work/silent-no-rights"
  expect_same_snapshot "$work/installed" "$work/silent-no-rights" "the silent install without the rights"
}

case_silent_endings() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  local installed="\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\""
  step "/? shows the switches box"
  drive start 'C:\dist\Setup.exe /?' switches "/D=folder" shot 'C:\switches.bmp' answer 1 exit 0
  convert "$c/switches.bmp" "$SETUP_SHOTS/switches-box-$SETUP_ARCH.png" 2>/dev/null || true
  step "A switch Setup does not know: the box says which, or a silent run ends with the code"
  drive start 'C:\dist\Setup.exe /s' switches "Setup does not know the switch /s" answer 1 exit 18
  mkdir -p "$c/logs"
  drive start 'C:\dist\Setup.exe /S /LOG=C:\logs\bad.log /X=1' quiet 18
  expect_log "$c/logs/bad.log" "Notice: Setup does not know the switch /X=1 Nothing was changed." "Exit code: 18"
  drive start 'C:\dist\Setup.exe /S /LOG=C:\missing\x.log' quiet 26
  QUIB_SETUP_NO_ADMIN=1 drive start 'C:\dist\Setup.exe /S /ALLUSERS' quiet 19
  drive start "C:\\dist\\Setup.exe /S /D=C:\\$programs\\Common Files\\Plovane\\Quib" quiet 17
  expect_no_file "$c/$programs/Quib"; expect_no_file "$catalog/Quib.UNA"
  install_with dist
  snapshot "$work/installed"
  step "A silent install over a newer version changes nothing"
  mkdir -p "$work/old"; cp -r "$work/timer/files" "$work/old/"
  make_package "$work/old" name=Quib version=1.100 key=QUIB log=Quib file=files/Quib.exe file=files/ReadMe.htm >/dev/null ||
    fail "quibpack refused the older package"
  put_setup old "$work/old/package.INA"
  drive start 'C:\old\Setup.exe /S /LOG=C:\logs\old.log' quiet 23
  expect_log "$c/logs/old.log" "Not installed: a newer version of the program is installed and is not overwritten" "Exit code: 23"
  snapshot "$work/after"
  expect_same_snapshot "$work/installed" "$work/after" "a silent install over a newer version"
  step "A silent install that meets a file in use stops with its code; nothing is changed"
  drive hold "C:\\$programs\\Quib\\Quib.exe" start 'C:\dist\Setup.exe /S /LOG=C:\logs\held.log' quiet 24 release
  expect_log "$c/logs/held.log" "Question: Cannot write Quib.exe. Is Quib still running?" "Silent answer: Abandon installation" \
    "Exit code: 24"
  ls "$catalog" | grep -q '\.new$' && fail "expected no temporary log left: $(ls "$catalog")"
  snapshot "$work/after"
  expect_same_snapshot "$work/installed" "$work/after" "a silent install that met a file in use"
  step "A silent uninstall that meets a file in use stops with its code and keeps the record; the log says why in sentences"
  QUIB_SETUP_RETRY_PAUSE=20 drive hold "C:\\$programs\\Quib\\Quib.exe" start "$installed /QUIB /S /LOG=C:\\logs\\held-uninstall.log" \
    quiet 24 release
  expect_log "$c/logs/held-uninstall.log" \
    "Question: Installation Error: C:\\$programs\\Quib\\Quib.exe. Check if program is running." "Exit code: 24"
  expect_file "$c/$programs/Quib/Quib.exe"
  expect_file "$catalog/Quib.UNA"
  expect_bytes "$catalog/Plovane.UNA" "$(hex PLVA0087D)$(timer_record_hex)"
  step "A silent uninstall while another Setup holds the catalog"
  drive start 'C:\old\Setup.exe' window start "$installed /QUIB /S" quiet 16 \
    window click IDC_CANCEL question cancel answer 1 exit 20
  step "A silent run meets a catalog of another version: it stops with its code"
  printf PLVA0101D | dd of="$catalog/Plovane.UNA" bs=1 conv=notrunc status=none
  drive start 'C:\dist\Setup.exe /S' quiet 25
  drive start "$installed /QUIB /S" quiet 25
  expect_file "$c/$programs/Quib/ReadMe.htm"
}

# A silent upgrade that meets a file in use after the first: the files before it are
# written as new files already, and the whole upgrade is undone, not only the rest.
case_silent_upgrade() {
  two_versions
  install_with old
  local before; before=$(recorded)
  mkdir -p "$c/logs"
  step "A silent upgrade from 1.210 meets DefSet.txt in use: 1.210 stays whole, nothing is left over"
  drive hold "C:\\$programs\\Quib\\DefSet.txt" start 'C:\new\Setup.exe /S /LOG=C:\logs\held.log' quiet 24 release
  expect_log "$c/logs/held.log" "Question: Cannot write DefSet.txt" \
    "Silent answer: Abandon installation" "New files removed: 5" "Undone: the installed program is as it was" \
    "Exit code: 24"
  [ "$(install_state)" = old ] || fail "expected the 1.210 install whole, found: $(install_state)"
  [ "$(recorded)" = "$before" ] || fail "expected the catalog, log and uninstall entry of 1.210 as they were"
  expect_no_leftovers
  step "Once the file is free, the same silent upgrade installs 1.220 whole"
  drive start 'C:\new\Setup.exe /S /LOG=C:\logs\free.log' quiet 0
  expect_log "$c/logs/free.log" "File: C:\\$programs\\Quib\\Extra.txt" "Exit code: 0"
  [ "$(install_state)" = new ] || fail "expected the 1.220 install whole, found: $(install_state)"
  expect_no_leftovers
  expect_bytes "$catalog/Plovane.UNA" "$(hex PLVA0087D)$(hex QUIB)00$(hex Quib)0000000000$(hex 1220)00"
}
