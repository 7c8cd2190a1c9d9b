# Setup end to end, install: Installs and uninstalls through the installer window: folders, scopes, shortcuts, the catalog and the uninstall entry, and the window's rules.
# Sourced by e2e.sh, which runs one case_NAME; CMake makes a test of each case.

case_install_uninstall() {
  register_witness
  local package setup=$SETUP_BIN/Setup.exe folder="C:\\$programs\\Quib\\"
  package=$(timer_package "$work/timer")
  [ -n "${SETUP_DIST:-}" ] && [ -f "$SETUP_DIST/Setup.exe" ] && setup=$SETUP_DIST/Setup.exe
  put_setup dist "$package" "$setup"
  local f="$c/$programs/Quib"

  step "Normal install with every shortcut, View ReadMe, Run Program and the web site"
  local started_w; started_w="$(winpath "$appdata")\\Vostrane\\Quib\\started.txt"
  local ran=(program Quib.exe)
  real_timer || ran=(file-has "$started_w" "C:\\$programs\\Quib\\Quib.exe||explorer.exe")
  drive start 'C:\dist\Setup.exe' window expect-state IDC_SCOPE visible expect-state IDC_ADMIN_INSTALL hidden \
    expect-count IDC_SCOPE 3 expect-state IDC_LINK_UNINSTALL unchecked \
    expect-text IDC_FOLDER "C:\\$programs\\Quib" \
    check IDC_LINK_README 1 check IDC_LINK_UNINSTALL 1 check IDC_LINK_DESKTOP 1 check IDC_LINK_QUICK_LAUNCH 1 \
    check IDC_RUN_PROGRAM 1 check IDC_VIEW_README 1 check IDC_AGREE 1 click IDC_INSTALL \
    question "Install Complete" answer 2 exit 0 "${ran[@]}" \
    file-has 'C:\witness.txt' "$folder"'ReadMe.htm"|explorer.exe' file-has 'C:\witness.txt' "https://www.example.com/" ||
    fail "the install did not run through"
  for name in Quib.exe ReadMe.htm DefSet.txt; do expect_file "$f/$name"; done
  real_timer || expect_same "$SETUP_BIN/setup_stand_in.exe" "$f/Quib.exe"
  expect_bytes "$catalog/Plovane.UNA" "$(hex PLVA0087D)$(timer_record_hex)"
  expect_bytes "$catalog/Quib.UNA" "$(timer_log_hex "$folder")"
  expect_same "$setup" "$catalog/Setup.exe"
  local key="$uninstall_key\\Quib"
  load_reg "$key"
  expect_reg UninstallString "\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\" /QUIB"
  expect_reg DisplayName "Quib v1.220"
  expect_reg DisplayVersion "1.220"
  expect_reg Publisher Vostrane
  expect_reg Contact "support@example.com"
  expect_reg HelpLink "https://www.example.com/"
  expect_reg DisplayIcon "C:\\$programs\\Quib\\Quib.exe"
  expect_reg InstallLocation "C:\\$programs\\Quib"
  expect_reg NoModify 0x1
  expect_reg NoRepair 0x1
  expect_reg EstimatedSize "$(printf '0x%x' "$(package_kb "$package")")"
  local programs_w="C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Vostrane"
  expect_links "$programs_w\\Quib.lnk" "C:\\$programs\\Quib\\Quib.exe||$folder" \
    "$programs_w\\Quib ReadMe.htm.lnk" "C:\\$programs\\Quib\\ReadMe.htm||$folder" \
    "$programs_w\\Remove Quib.lnk" "C:\\$programs\\Common Files\\Plovane\\Setup.exe|\\QUIB|" \
    "C:\\users\\$user\\Desktop\\Quib.lnk" "C:\\$programs\\Quib\\Quib.exe||$folder" \
    "$(winpath "$quicklaunch")\\Quib.lnk" "C:\\$programs\\Quib\\Quib.exe||$folder"
  witnessed "$folder"'ReadMe.htm"|explorer.exe'  # started by the desktop's shell, as the signed-in user
  witnessed "https://www.example.com/"
  ls "$c/users/$user/Temp" | grep -q '^Vostrane-' && fail "expected the extraction folder to be gone"

  step "The installed timer starts from its shortcut and keeps its settings per user"
  rm -rf "$appdata/Vostrane/Quib"
  if real_timer; then
    drive shell "$programs_w\\Quib.lnk" timer-welcome close Quib.exe
    expect_file "$appdata/Vostrane/Quib/dQuib.dat"
  else
    drive shell "$programs_w\\Quib.lnk" file-has "$started_w" "C:\\$programs\\Quib\\Quib.exe|" no-window 1500
  fi
  [ "$(ls "$f" | sort | tr '\n' ' ')" = "$(timer_files | tr ' ' '\n' | sort | tr '\n' ' ')" ] ||
    fail "expected nothing new in the install folder: $(ls "$f")"

  step "Uninstall through the registered UninstallString; a reinstall before the restart cancels its deletions"
  local command cat_w="C:\\$programs\\Common Files\\Plovane"
  command=$(reg_value UninstallString)
  drive start "$command" question "This action will uninstall" answer 1 question "Delete User Settings" answer 1 \
    question "Quib Removed" answer 1 exit 0 pending "$cat_w\\Setup.exe" pending "$cat_w" \
    start 'C:\dist\Setup.exe' window check IDC_AGREE 1 click IDC_INSTALL question "Install Complete" answer 1 exit 0 no-pending Plovane
  w cmd /c exit  # a restart: Wine carries out pending deletions when it starts
  expect_file "$catalog/Setup.exe"
  expect_bytes "$catalog/Plovane.UNA" "$(hex PLVA0087D)$(timer_record_hex)"

  step "Uninstall: files, folder, shortcuts, registry and record gone; the catalog at the next restart"
  mkdir -p "$appdata/Tessik/Quib"; echo old >"$appdata/Tessik/Quib/dQuib.dat"
  uninstall_with "$command" question "Delete User Settings" answer 1 question "Quib Removed" answer 1
  expect_no_file "$f"
  expect_no_file "$catalog/Quib.UNA"
  expect_no_file "$catalog/Plovane.UNA"
  expect_no_file "$appdata/Vostrane/Quib"
  expect_no_file "$appdata/Tessik/Quib"
  expect_no_file "$appdata/Vostrane"  # the maker's folders go when they are left empty
  expect_no_file "$appdata/Tessik"
  expect_no_file "$startmenu"
  expect_no_file "$desktop/Quib.lnk"
  expect_no_file "$quicklaunch/Quib.lnk"
  expect_no_reg_key "$key"
  expect_no_file "$catalog"
  return 0
}

case_remove_shortcut() {
  register_witness
  local package; package=$(timer_package "$work/timer")
  put_setup dist "$package"
  local catalog_local="$localdata/Vostrane/Plovane" f="$localdata/Vostrane/Quib"
  step "Install without administrator rights: own folders, UnInstall checked, Admin Install shown"
  local ran=(); real_timer && ran=(program Quib.exe)
  QUIB_SETUP_NO_ADMIN=1 drive start 'C:\dist\Setup.exe' window \
    expect-state IDC_SCOPE hidden expect-state IDC_ADMIN_INSTALL visible \
    expect-state IDC_LINK_UNINSTALL checked expect-text IDC_FOLDER "$(winpath "$f")" \
    check IDC_RUN_PROGRAM 1 check IDC_VIEW_README 1 check IDC_AGREE 1 click IDC_INSTALL \
    question "Install Complete" answer 1 exit 0 \
    "${ran[@]}" file-has 'C:\witness.txt' "$(winpath "$f")"'\ReadMe.htm"|Setup.exe' \
    file-has "$(winpath "$appdata")\\Vostrane\\Quib" ""
  expect_file "$f/Quib.exe"
  witnessed "$(winpath "$f")"'\ReadMe.htm"|Setup.exe'  # without the rights, Setup opens it itself
  expect_file "$catalog_local/Plovane.UNA"
  expect_file "$catalog_local/Setup.exe"
  expect_no_reg_key "$uninstall_key\\Quib"
  step "Windows lists the per-user install from the user's own hive"
  load_reg "$user_uninstall_key\\Quib"
  expect_reg UninstallString "\"$(winpath "$catalog_local")\\Setup.exe\" /QUIB"
  expect_reg DisplayName "Quib v1.220"
  expect_reg Publisher Vostrane
  expect_reg DisplayIcon "$(winpath "$f")\\Quib.exe"
  expect_reg InstallLocation "$(winpath "$f")"
  expect_reg NoRepair 0x1
  [ -d "$appdata/Vostrane/Quib" ] || fail "expected Run Program to start the timer with its per-user folder"
  local link="C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Vostrane\\Remove Quib.lnk"
  local target; target=$(link_of "$link")
  [ "$target" = "$(winpath "$catalog_local")\\Setup.exe|\\QUIB|" ] || fail "expected the Remove link to start the catalog's Setup with \\QUIB, got $target"
  target=${target%|}

  step "Uninstall through the Remove shortcut, keeping the user settings; Setup's copy and the catalog folder go once Setup has ended"
  QUIB_SETUP_NO_ADMIN=1 drive start "\"${target%|*}\" ${target#*|}" question "This action will uninstall" answer 1 \
    question "Delete User Settings" answer 2 question "Quib Removed" answer 1 exit 0 gone "$(winpath "$catalog_local")"
  expect_no_file "$f"
  expect_no_file "$catalog_local/Plovane.UNA"
  expect_no_file "$startmenu"
  [ -d "$appdata/Vostrane/Quib" ] || fail "expected the user settings to stay after No"
  expect_no_reg_key "$user_uninstall_key\\Quib"
  step "Only the helper stays in Temp"
  expect_no_file "$catalog_local"
  pending_renames | grep -q Plovane && fail "expected no deletion left for a restart"
  local left; left=$(ls "$c/users/$user/Temp" | grep '^Vostrane' | tr '\n' ' ')
  [[ "$left" =~ ^Vostrane-[0-9A-F]{16}\.exe\ $ ]] || fail "expected only the helper in Temp, found: $left"
}

case_extract() {
  local package; package=$(timer_package "$work/timer")
  put_setup dist "$package"
  step "Extract disables the folder and shortcut controls, Normal enables them again"
  drive start 'C:\dist\Setup.exe' window select IDC_INSTALL_MODE 1 \
    expect-state IDC_FOLDER disabled expect-state IDC_CHOOSE disabled \
    expect-state IDC_LINK_PROGRAM disabled expect-state IDC_LINK_README disabled \
    expect-state IDC_LINK_DESKTOP disabled expect-state IDC_LINK_QUICK_LAUNCH disabled \
    expect-state IDC_SCOPE disabled \
    check IDC_LINK_PROGRAM 0 select IDC_INSTALL_MODE 0 \
    expect-state IDC_FOLDER enabled expect-state IDC_LINK_PROGRAM enabled expect-state IDC_LINK_README disabled \
    expect-state IDC_LINK_DESKTOP disabled expect-state IDC_SCOPE enabled \
    check IDC_LINK_PROGRAM 1 expect-state IDC_LINK_README enabled expect-state IDC_LINK_DESKTOP disabled \
    select IDC_INSTALL_MODE 0 expect-state IDC_LINK_DESKTOP enabled expect-state IDC_LINK_QUICK_LAUNCH enabled \
    select IDC_INSTALL_MODE 1 check IDC_LINK_DESKTOP 1 check IDC_AGREE 1 click IDC_INSTALL \
    question "Install Complete" answer 1 exit 0
  for name in Quib.exe ReadMe.htm DefSet.txt; do expect_file "$c/dist/$name"; done
  expect_no_file "$catalog/Quib.UNA"
  [ -s "$catalog/Plovane.UNA" ] && fail "expected the catalog to stay unwritten in Extract mode"
  expect_no_file "$desktop/Quib.lnk"
  expect_no_file "$startmenu"
  expect_no_reg_key "$uninstall_key\\Quib"
  step "A catalog left shorter than its magic is an empty one: the next Normal install writes it"
  rm "$c/dist/Quib.exe" "$c/dist/ReadMe.htm" "$c/dist/DefSet.txt"
  install_with dist
  expect_bytes "$catalog/Plovane.UNA" "$(hex PLVA0087D)$(timer_record_hex)"
}

case_reinstall_locked() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  install_with dist
  cp "$catalog/Quib.UNA" "$work/log-before"
  step "Reinstalling the same version says so, with the often-running warning"
  drive start 'C:\dist\Setup.exe' window \
    expect-text IDC_INFORMATION "$(printf '%sKb of HardDrive space is required for 3 files\r\nThis program is installed already and it is the same version.\r\nQuib is often running. Confirm that it is not before installing.' "$(package_kb "$work/timer/package.INA")")" \
    click IDC_CANCEL question "cancel the installation of Quib." answer 1 exit 20
  step "A locked program file asks Cannot write ...; abandoning keeps the old log and record"
  drive hold "C:\\$programs\\Quib\\Quib.exe" start 'C:\dist\Setup.exe' window check IDC_AGREE 1 click IDC_INSTALL \
    question "Cannot write Quib.exeIs Quib still running?" answer 2 exit 21
  expect_same "$work/log-before" "$catalog/Quib.UNA"
  ls "$catalog" | grep -q '\.new$' && fail "expected no temporary log left: $(ls "$catalog")"
  expect_bytes "$catalog/Plovane.UNA" "$(hex PLVA0087D)$(timer_record_hex)"
  step "Continue after the lock is gone: one record, the log replaced"
  drive hold "C:\\$programs\\Quib\\Quib.exe" start 'C:\dist\Setup.exe' window check IDC_AGREE 1 click IDC_INSTALL \
    question "Cannot write Quib.exe" release answer 1 question "Install Complete" answer 1 exit 0
  expect_bytes "$catalog/Plovane.UNA" "$(hex PLVA0087D)$(timer_record_hex)"
  expect_same "$work/log-before" "$catalog/Quib.UNA"
  step "Uninstall with the program file held: two series, each with its question, then go on"
  QUIB_SETUP_RETRY_PAUSE=20 drive hold "C:\\$programs\\Quib\\Quib.exe" start "\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\" /QUIB" \
    question "This action will uninstall Quib" answer 1 \
    question "Installation ErrorC:\\$programs\\Quib\\Quib.exeCheck if program is running" answer 1 \
    question "Installation Error" answer 1 question "Delete User Settings" answer 2 question "Quib Removed" answer 1 exit 0
  expect_file "$c/$programs/Quib/Quib.exe"
  expect_no_file "$c/$programs/Quib/ReadMe.htm"
  expect_no_file "$catalog/Plovane.UNA"
}

case_two_packages() {
  stand_in_package "$work/timer"
  mkdir -p "$work/other/files"; echo "other" >"$work/other/files/Other.txt"
  cp "$SETUP_BIN/setup_stand_in.exe" "$work/other/files/Other.exe"
  make_package "$work/other" name=Other version=2.001 key=OTHR log=Other file=files/Other.exe file=files/Other.txt >/dev/null ||
    fail "quibpack refused the second package"
  put_setup dist "$work/timer/package.INA"
  put_setup other "$work/other/package.INA"
  install_with dist
  install_with other
  expect_bytes "$catalog/Plovane.UNA" "$(hex PLVA0087D)$(timer_record_hex)$(hex OTHR)00$(hex Other)00000000$(hex 2001)00"
  step "Removing one of two packages leaves the other's record, log, Setup's copy and folder"
  uninstall_with "\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\" XYZOTHR" question "Delete User Settings" answer 1 question "Other Removed" answer 1
  expect_bytes "$catalog/Plovane.UNA" "$(hex PLVA0087D)$(timer_record_hex)"
  expect_file "$catalog/Quib.UNA"
  expect_file "$catalog/Setup.exe"
  expect_no_file "$catalog/Other.UNA"
  expect_no_file "$c/$programs/Other"
  expect_file "$c/$programs/Quib/Quib.exe"
  expect_file "$startmenu/Quib.lnk"
  pending_renames | grep -q Plovane && fail "expected no deletion at restart while a package remains"
  step "An argument that names no package, and one shorter than a key"
  drive start "\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\" /ZZZZ" question "Not in catalog!" answer 1 exit 6
  drive start "\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\" UIB" question "Not in catalog!" answer 1 exit 6
  expect_bytes "$catalog/Plovane.UNA" "$(hex PLVA0087D)$(timer_record_hex)"
}

case_decline() {
  register_witness
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  # The extraction folder of older versions had a fixed name; one planted there is never used.
  mkdir -p "$c/users/$user/Temp/Vostrane"; echo planted >"$c/users/$user/Temp/Vostrane/Quib.exe"
  step "The licence question: No leaves the window, Yes checks the box and installs"
  drive start 'C:\dist\Setup.exe' window click IDC_INSTALL question "Have you read and do you agree" answer 2 \
    expect-state IDC_AGREE unchecked click IDC_CANCEL question "This action will cancel the installation of Quib." answer 2 \
    expect-state IDC_AGREE unchecked click IDC_ABOUT question "Plovane (User Component) 0.89" answer 2 \
    check IDC_RUN_PROGRAM 1 check IDC_VIEW_README 1 click IDC_INSTALL question "Have you read" answer 1 \
    question "Install Complete" answer 1 exit 0 file-has 'C:\witness.txt' "https://www.example.com/" \
    file-has 'C:\witness.txt' "C:\\$programs\\Quib\\ReadMe.htm\"|explorer.exe" \
    file-has "$(winpath "$appdata")\\Vostrane\\Quib\\started.txt" "C:\\$programs\\Quib\\Quib.exe||explorer.exe"
  witnessed "https://www.example.com/"
  expect_same "$work/timer/files/Quib.exe" "$c/$programs/Quib/Quib.exe"
  step "Run Program and View ReadMe start through the desktop's shell"
  witnessed "C:\\$programs\\Quib\\ReadMe.htm\"|explorer.exe"
  grep -qF "C:\\$programs\\Quib\\Quib.exe||explorer.exe" "$appdata/Vostrane/Quib/started.txt" ||
    fail "expected Run Program to start the program through the desktop's shell: $(cat "$appdata/Vostrane/Quib/started.txt" 2>&1)"
  [ "$(cat "$c/users/$user/Temp/Vostrane/Quib.exe")" = planted ] || fail "expected the planted folder left alone"
  step "Declining the uninstall changes nothing"
  drive start "\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\" /QUIB" question "This action will uninstall Quib" answer 2 exit 21
  expect_file "$c/$programs/Quib/Quib.exe"
  expect_file "$catalog/Quib.UNA"
  expect_bytes "$catalog/Plovane.UNA" "$(hex PLVA0087D)$(timer_record_hex)"
  step "Cancel with Abandon installation writes nothing and removes the extraction folder"
  rm -rf "$c/$programs/Quib"
  drive start 'C:\dist\Setup.exe' window click IDC_CANCEL question "cancel the installation" answer 1 exit 20
  expect_no_file "$c/$programs/Quib"
  ls "$c/users/$user/Temp" | grep -q '^Vostrane-' && fail "expected the extraction folder to be gone"
  step "A report closed with Escape counts as Go to website"
  rm -f "$c/witness.txt"
  drive start "\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\" /ZZZZ" question "Not in catalog!" answer 2 exit 6 \
    file-has 'C:\witness.txt' "https://www.example.com/"
  witnessed "https://www.example.com/"
}

case_window() {
  STAND_IN_FLAGS=norunchoice stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  local long; long="C:\\$(printf 'a%.0s' $(seq 250))"
  step "Scope, folder, Program link and Run Program rules"
  # The longest names put after the folder are ReadMe.htm and DefSet.txt, written first
  # with ".new": 259 - 1 - 10 - 4.
  drive start 'C:\dist\Setup.exe' window \
    expect-state IDC_RUN_PROGRAM disabled expect-state IDC_RUN_PROGRAM unchecked expect-limit IDC_FOLDER 244 \
    set IDC_FOLDER 'C:\Typed' focus IDC_SCOPE expect-text IDC_FOLDER "C:\\$programs\\Quib" \
    select IDC_SCOPE 2 expect-text IDC_FOLDER "$(winpath "$localdata")\\Vostrane\\Quib" \
    select IDC_SCOPE 1 expect-text IDC_FOLDER "C:\\$programs\\Quib" \
    check IDC_LINK_PROGRAM 0 expect-state IDC_LINK_README disabled expect-state IDC_LINK_UNINSTALL disabled \
    check IDC_LINK_PROGRAM 1 expect-state IDC_LINK_README enabled \
    set IDC_FOLDER "$long" check IDC_AGREE 1 click IDC_INSTALL question "The install folder is too long" answer 1 \
    shot 'C:\window.bmp' click IDC_CANCEL question "cancel" answer 1 exit 20
  [ ${#long} -gt 200 ] || fail "expected a long folder"
  convert "$c/window.bmp" "$SETUP_SHOTS/installer-window-$SETUP_ARCH.png" 2>/dev/null || true
  step "Install for all users puts the Start-menu links in the common Start menu"
  drive start 'C:\dist\Setup.exe' window select IDC_SCOPE 1 check IDC_AGREE 1 click IDC_INSTALL \
    question "Install Complete" answer 1 exit 0
  expect_file "$commonstart/Quib.lnk"
  expect_no_file "$startmenu/Quib.lnk"
  step "Admin Install restarts Setup with runas; the new one has the rights"
  rm -rf "$c/$programs/Quib"
  QUIB_SETUP_NO_ADMIN=1 drive start 'C:\dist\Setup.exe' window \
    expect-state IDC_ADMIN_INSTALL visible click IDC_ADMIN_INSTALL exit 0 \
    window expect-state IDC_SCOPE visible expect-state IDC_ADMIN_INSTALL hidden expect-count IDC_SCOPE 3 \
    click IDC_CANCEL question cancel answer 1
}

case_information() {
  step "Sizes of 2,147,483,648 KB and more read unsigned"
  local kb
  for kb in 2147483647 2147483648 4294967295; do
    rm -rf "$c/dist" "$work/timer"
    stand_in_package "$work/timer" "sizekb=$kb"
    put_setup dist "$work/timer/package.INA"
    drive start 'C:\dist\Setup.exe' window \
      expect-text IDC_INFORMATION "${kb}Kb of HardDrive space is required for 3 files"$'\r\n' \
      click IDC_CANCEL question cancel answer 1 exit 20
  done
}

# The closing notice comes before what the install starts: the program (the timer, with its
# first-run welcome) opens only once "Install Complete" is answered, so nothing hides it.
case_notice_first() {
  local package; package=$(timer_package "$work/timer")
  put_setup dist "$package"
  step "Run Program: Install Complete shows on top, and the program starts once it is answered"
  drive start 'C:\dist\Setup.exe' window check IDC_RUN_PROGRAM 1 check IDC_AGREE 1 click IDC_INSTALL \
    question "Install Complete" on-top no-program Quib.exe shot 'C:\complete.bmp' answer 1 exit 0 program Quib.exe
  convert "$c/complete.bmp" "$SETUP_SHOTS/install-complete-$SETUP_ARCH.png" 2>/dev/null || fail "no screenshot"
}
