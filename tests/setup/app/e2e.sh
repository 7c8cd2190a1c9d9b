#!/usr/bin/env bash
# End-to-end tests of Setup under Wine: e2e.sh CASE, each case in a prefix of its own.
here=$(cd "$(dirname "$0")" && pwd)
case_name=$1
. "$here/lib.sh"

# The package under test: the real dist/ when the build made it, else a stand-in timer.
timer_package() { # folder for the stand-in
  if [ -n "${SETUP_DIST:-}" ] && [ -f "$SETUP_DIST/Quib.INA" ]; then
    echo "$SETUP_DIST/Quib.INA"
  else
    stand_in_package "$1"; echo "$1/package.INA"
  fi
}
real_timer() { [ -n "${SETUP_DIST:-}" ] && [ -f "$SETUP_DIST/Quib.INA" ]; }

# The bytes of the uninstall log that an install of the timer into folder writes.
timer_log_hex() { # folder (Windows form, ending in a backslash)
  local folder=$1 n
  n=$(printf '%04x' $(( ${#folder} + 1 )))
  echo "$(hex PLVA0087U)0500$(hex Quib)00$(hex 01)${n:2:2}${n:0:2}$(hex "$folder")00000003000800$(hex Quib.exe)0a00$(hex ReadMe.htm)0a00$(hex DefSet.txt)0000"
}
timer_record_hex() { echo "$(hex QUIB)00$(hex Quib)0000000000$(hex 1220)00"; }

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
  expect_links "$programs_w\\Quib.lnk" "C:\\$programs\\Quib\\Quib.exe|" \
    "$programs_w\\Quib ReadMe.htm.lnk" "C:\\$programs\\Quib\\ReadMe.htm|" \
    "$programs_w\\Remove Quib.lnk" "C:\\$programs\\Common Files\\Plovane\\Setup.exe|\\QUIB" \
    "C:\\users\\$user\\Desktop\\Quib.lnk" "C:\\$programs\\Quib\\Quib.exe|" \
    "$(winpath "$quicklaunch")\\Quib.lnk" "C:\\$programs\\Quib\\Quib.exe|"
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
  [ "$(ls "$f" | sort | tr '\n' ' ')" = "DefSet.txt Quib.exe ReadMe.htm " ] || fail "expected nothing new in the install folder: $(ls "$f")"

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
  [ "$target" = "$(winpath "$catalog_local")\\Setup.exe|\\QUIB" ] || fail "expected the Remove link to start the catalog's Setup with \\QUIB, got $target"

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

case_bad_input() {
  step "No package beside Setup"
  mkdir -p "$c/empty"; cp "$SETUP_BIN/SetupTestSeam.exe" "$c/empty/Setup.exe"
  drive start 'C:\empty\Setup.exe' question "cannot find or open data file" answer 1 exit 2
  stand_in_package "$work/timer"
  local good=$work/timer/package.INA
  step "A truncated package is refused before anything is written: by its check, or by the reader without one"
  mkdir -p "$work/bad"; head -c 5000 "$good" >"$work/bad/Quib.INA"
  local -A truncated=([sealed]="the data file is damaged or incomplete.|14" [unsealed]="the data file ends too early|10")
  for kind in sealed unsealed; do
    [ $kind = unsealed ] && unseal "$work/bad/Quib.INA"
    rm -rf "$c/bad"; put_setup bad "$work/bad/Quib.INA"
    drive start 'C:\bad\Setup.exe' question "${truncated[$kind]%|*}" answer 1 exit "${truncated[$kind]#*|}"
    expect_no_file "$c/$programs/Quib"; expect_no_file "$catalog"
    ls "$c/users/$user/Temp" | grep -q '^Vostrane-' && fail "expected the extraction folder to be gone"
  done
  step "A package with one damaged byte is refused before anything is extracted"
  local size; size=$(stat -c %s "$good")
  for at in 20 42 $((size / 2)) $((size - 1)); do
    rm -rf "$c/damaged"; cp "$good" "$work/damaged.INA"; flip_byte "$work/damaged.INA" "$at"
    put_setup damaged "$work/damaged.INA"
    drive start 'C:\damaged\Setup.exe' question "the data file is damaged or incomplete" answer 1 exit 14
    expect_no_file "$c/$programs/Quib"; expect_no_file "$catalog"
    ls "$c/users/$user/Temp" | grep -q '^Vostrane-' && fail "expected no extraction folder for a damaged package"
  done
  step "A program name of '..' is refused by quibpack; a name with a path or a program name of '..' by Setup"
  make_package "$work/dots" name=.. version=1.000 key=DOTS log=Dots "file=$work/timer/files/Quib.exe" 2>/dev/null &&
    fail "expected quibpack to refuse the program name .."
  # The same packages by hand: the good package with its bytes changed.
  local at; at=$(grep -obUa 'DefSet.txt' "$good" | tail -n1 | cut -d: -f1)  # its record, after the bodies
  cp "$good" "$work/pathed.INA"
  printf '..\\Set.txt' | dd of="$work/pathed.INA" bs=1 seek="$at" conv=notrunc status=none
  { head -c 49 "$good"; printf '\x02\0\0\0..'; tail -c +58 "$good"; } >"$work/dots.INA"
  unseal "$work/pathed.INA"; unseal "$work/dots.INA"  # so that the reader's own checks meet them
  local -A refusal=([pathed]="a file in the data file has a name that is not a plain file name. Nothing was installed."
                    [dots]="the data file's program name is not a plain file name. Nothing was installed.")
  for p in pathed dots; do
    rm -rf "$c/$p"; put_setup "$p" "$work/$p.INA"
    drive start "C:\\$p\\Setup.exe" question "${refusal[$p]}" answer 1 exit 10
    expect_no_file "$c/$programs/Set.txt"; expect_no_file "$c/$programs/.."/Quib.exe
  done
  step "An install whose uninstall file cannot be written says why, and abandoning it installs nothing"
  put_setup dist "$good"
  mkdir -p "$catalog/Quib.UNA"  # a folder where the file belongs
  drive start 'C:\dist\Setup.exe' window check IDC_AGREE 1 click IDC_INSTALL \
    question "Cannot write Quib.UNA: it is read-only, or Setup may not write to its folder." answer 2 exit 21
  expect_no_file "$c/$programs/Quib"
  [ -z "$(ls "$catalog" | grep -v '^Quib.UNA$\|^Plovane.UNA$')" ] || fail "expected nothing new in the catalog folder: $(ls "$catalog")"
  rmdir "$catalog/Quib.UNA"
  step "An install whose catalog record cannot be written says so"
  rm -f "$catalog/Plovane.UNA"; mkdir -p "$catalog/Plovane.UNA"
  drive start 'C:\dist\Setup.exe' window check IDC_AGREE 1 click IDC_INSTALL \
    question "The program is installed, but Setup could not write the catalog record;" answer 1 exit 22
  expect_file "$c/$programs/Quib/Quib.exe"
  rmdir "$catalog/Plovane.UNA"
  step "A damaged uninstall log is refused and nothing is removed"
  install_with dist
  printf 'PLVA0087U\x05\x00Qu' >"$catalog/Quib.UNA"
  drive start "\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\" /QUIB" question "the file is damaged. Nothing was removed." answer 1 exit 11
  expect_file "$c/$programs/Quib/Quib.exe"
  step "A log whose folder leads outside by '..' is refused"
  write_log "$catalog/Quib.UNA" "C:\\$programs\\Quib\\..\\..\\windows\\" notepad.exe
  drive start "\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\" /QUIB" question "the install folder is not a full folder path. Nothing was removed." answer 1 exit 11
  expect_file "$c/windows/notepad.exe"
  step "A listed file name with a path is passed over"
  echo victim >"$c/$programs/victim.txt"
  write_log "$catalog/Quib.UNA" "C:\\$programs\\Quib\\" '..\victim.txt' Quib.exe
  uninstall_with "\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\" /QUIB" question "Delete User Settings" answer 2 question "Quib Removed" answer 1
  expect_file "$c/$programs/victim.txt"
  expect_no_file "$c/$programs/Quib/Quib.exe"
}

case_planted_dll() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA" "$SETUP_BIN/Setup.exe"
  local dll
  for dll in $PLANTED_NAMES; do cp "$SETUP_BIN/planted.dll" "$c/dist/$dll.dll"; done
  local overrides="mscoree,mshtml=;winemenubuilder.exe=d;$(echo $PLANTED_NAMES | tr ' ' ',')=n,b"
  step "A program beside the planted DLLs that does not restrict its DLL search loads them (the control)"
  cp "$SETUP_BIN/setup_driver.exe" "$c/dist/"
  for dll in $PLANTED_NAMES; do
    WINEDLLOVERRIDES=$overrides w 'C:\dist\setup_driver.exe' load "$dll.dll"
    expect_file "$c/planted.txt"; rm "$c/planted.txt"
  done
  rm "$c/dist/setup_driver.exe"
  step "Setup never loads DLLs planted beside it"
  WINEDLLOVERRIDES=$overrides drive start 'C:\dist\Setup.exe' window check IDC_LINK_DESKTOP 1 check IDC_AGREE 1 \
    click IDC_ABOUT question "Plovane" answer 1 \
    click IDC_INSTALL question "Install Complete" answer 1 exit 0
  expect_file "$c/$programs/Quib/Quib.exe"
  [ -f "$c/planted.txt" ] && fail "expected no planted DLL to be loaded, loaded by: $(cat "$c/planted.txt")"
  return 0
}

case_elevate_uninstall() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  install_with dist
  step "An uninstall without the rights to write the catalog restarts itself with runas and the same argument"
  QUIB_SETUP_NO_ADMIN=1 QUIB_SETUP_DENY_CATALOG=1 drive start "\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\" /QUIB" \
    exit 0 question "This action will uninstall Quib" answer 1 question "Delete User Settings" answer 1 question "Quib Removed" answer 1
  expect_no_file "$c/$programs/Quib"
  expect_no_reg_key "$uninstall_key\\Quib"
}

case_catalog_versions() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  mkdir -p "$catalog"
  step "A catalog of a newer version keeps its magic and its Setup copy"
  printf PLVA0088D >"$catalog/Plovane.UNA"; echo old >"$catalog/Setup.exe"
  install_with dist
  expect_bytes "$catalog/Plovane.UNA" "$(hex PLVA0088D)$(timer_record_hex)"
  [ "$(cat "$catalog/Setup.exe")" = old ] || fail "expected the newer catalog's Setup copy to stay"
  step "Uninstall asks about a catalog version other than 87; abandoning changes nothing"
  cp "$c/dist/Setup.exe" "$catalog/Setup.exe"
  drive start "\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\" /QUIB" question "UnInstall Version Error" answer 2 exit 21
  expect_file "$c/$programs/Quib/Quib.exe"
  step "A catalog above version 100 asks before installing; abandoning installs nothing"
  rm -rf "$c/$programs/Quib"
  printf PLVA0101D >"$catalog/Plovane.UNA"
  drive start 'C:\dist\Setup.exe' question "This version may not work well" answer 2 exit 21
  expect_no_file "$c/$programs/Quib"
  ls "$c/users/$user/Temp" | grep -q '^Vostrane-' && fail "expected the extraction folder to be gone"
  step "An older catalog gets this version's magic"
  printf PLVA0086D >"$catalog/Plovane.UNA"
  install_with dist
  expect_bytes "$catalog/Plovane.UNA" "$(hex PLVA0087D)$(timer_record_hex)"
}

case_endings() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  local installed="\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\""
  # Each ending in turn, on what the rows before it left:
  # exit code | what is done first | command line | driver steps (one-word question texts)
  local rows=(
    "0||C:\\dist\\Setup.exe|window check IDC_AGREE 1 click IDC_INSTALL question Complete answer 1"
    "20||C:\\dist\\Setup.exe|window click IDC_CANCEL question cancel answer 1"
    "21||$installed /QUIB|question uninstall answer 2"
    "6||$installed /ZZZZ|question catalog! answer 1"
    "7|mv \"\$catalog/Quib.UNA\" \"\$work/Quib.UNA\"|$installed /QUIB|question UnInstall answer 1"
    "0|mv \"\$work/Quib.UNA\" \"\$catalog/Quib.UNA\"|$installed /QUIB|question uninstall answer 1 question Settings answer 1 question Removed answer 1"
    "5||C:\\dist\\Setup.exe /QUIB|question Nothing answer 1"
  )
  local row code before command steps
  for row in "${rows[@]}"; do
    IFS='|' read -r code before command steps <<<"$row"
    step "exit code $code: $command $steps"
    [ -n "$before" ] && eval "$before"
    # shellcheck disable=SC2086
    drive start "$command" $steps exit "$code"
  done
}

# Two versions of a stand-in timer, for the upgrades: 1.220 differs from 1.210 in every
# file and brings one more. Setup with the package of each in C:\old and C:\new.
two_versions() {
  stand_in_files "$work/old/files"
  echo '<html><body>Quib 1.210</body></html>' >"$work/old/files/ReadMe.htm"
  stand_in_files "$work/new/files"
  printf 'new' >>"$work/new/files/Quib.exe"  # bytes after the program's image: it still runs
  echo '<html><body>Quib 1.220</body></html>' >"$work/new/files/ReadMe.htm"
  echo '# 1.220' >>"$work/new/files/DefSet.txt"
  echo 'Extra' >"$work/new/files/Extra.txt"
  local common=(name=Quib key=QUIB log=Quib file=files/Quib.exe file=files/ReadMe.htm file=files/DefSet.txt)
  make_package "$work/old" version=1.210 "${common[@]}" >/dev/null || fail "quibpack refused the 1.210 package"
  make_package "$work/new" version=1.220 "${common[@]}" file=files/Extra.txt >/dev/null ||
    fail "quibpack refused the 1.220 package"
  put_setup old "$work/old/package.INA"
  put_setup new "$work/new/package.INA"
}
version_files() { # version: its file names
  if [ "$1" = old ]; then echo Quib.exe ReadMe.htm DefSet.txt; else echo Quib.exe ReadMe.htm DefSet.txt Extra.txt; fi
}
# The version the install folder holds whole ("old" or "new"), else "mix" or "none".
install_state() {
  local f="$c/$programs/Quib" v n whole
  [ -e "$f/Quib.exe" ] || [ -e "$f/ReadMe.htm" ] || { echo none; return; }
  for v in old new; do
    whole=1
    for n in $(version_files $v); do cmp -s "$work/$v/files/$n" "$f/$n" || whole=0; done
    [ $v = old ] && [ -e "$f/Extra.txt" ] && whole=0
    [ $whole = 1 ] && { echo $v; return; }
  done
  echo mix
}
# Each file of the install folder is whole, of either version (an upgrade between its
# moves); none is cut short or missing.
each_file_whole() {
  local f="$c/$programs/Quib" n
  for n in $(version_files new); do
    cmp -s "$work/new/files/$n" "$f/$n" || { [ $n != Extra.txt ] && cmp -s "$work/old/files/$n" "$f/$n"; } ||
      { [ $n = Extra.txt ] && [ ! -e "$f/$n" ]; } || return 1
  done
}
# The new files and extraction folders anywhere Setup writes, one a line.
leftovers() {
  find "$c/$programs/Quib" "$catalog" "$c/old" "$c/new" -name '*.new' 2>/dev/null
  ls -d "$c/users/$user/Temp"/Vostrane-* 2>/dev/null
  return 0
}
expect_no_leftovers() { local left; left=$(leftovers); [ -z "$left" ] || fail "expected no new files or extraction folders, found: $left"; }
# What the earlier install's record is made of: catalog, log and uninstall entry.
recorded() {
  od -An -tx1 -v "$catalog/Plovane.UNA" "$catalog/Quib.UNA" 2>&1
  w reg query "$uninstall_key\\Quib" "$view" 2>&1 | tr -d '\r'
}
installed_command="\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\" /QUIB"
# Uninstalls, restarts Windows (the pending deletions of Setup's copy and the catalog
# folder) and checks that nothing of the package stays.
uninstall_leaves_nothing() {
  uninstall_with "$installed_command" question "Delete User Settings" answer 1 question "Quib Removed" answer 1
  w cmd /c exit
  expect_nothing_installed
}
expect_nothing_installed() {
  expect_no_file "$c/$programs/Quib"
  [ -e "$catalog" ] && echo "deletions left for a restart: $(pending_renames)"
  expect_no_file "$catalog"
  expect_no_file "$startmenu"
  expect_no_reg_key "$uninstall_key\\Quib"
  expect_no_leftovers
}
# After a run that stopped: the next start of Setup finishes or undoes it (shown by a
# start that is cancelled), an install runs through and an uninstall leaves nothing.
# Ends with 1.210 installed again.
after_a_stopped_run() { # the version the install must be once Setup has started again
  drive start 'C:\new\Setup.exe' window click IDC_CANCEL question "cancel the installation" answer 1 exit 20
  [ "$(install_state)" = "$1" ] || fail "expected the $1 install whole once Setup had started again, found: $(install_state)"
  expect_no_leftovers
  install_with new
  [ "$(install_state)" = new ] || fail "expected the rerun to install 1.220 whole, found: $(install_state)"
  expect_no_leftovers
  expect_bytes "$catalog/Plovane.UNA" "$(hex PLVA0087D)$(hex QUIB)00$(hex Quib)0000000000$(hex 1220)00"
  uninstall_leaves_nothing
  install_with old
}
# The long cases stop Setup at each of many steps; SETUP_SHARD=K/N (default 1/1) takes only
# every N-th of them from the K-th on, so that ctest can run the parts side by side.
in_shard() { # step number, 1 first
  local shard=${SETUP_SHARD:-1/1}
  [ $((($1 - 1) % ${shard#*/})) -eq $((${shard%/*} - 1)) ]
}
steps_of() { # step log: its lines, shown
  tr -d '\r' <"$1" | sed 's/^/    /'
}

case_kill_upgrade() {
  two_versions
  if in_shard 1; then
  step "A first install stopped while writing its files leaves nothing once Setup has started again"
  QUIB_SETUP_KILL_AT=5 QUIB_SETUP_STEP_LOG='C:\steps.txt' drive start 'C:\old\Setup.exe' window check IDC_AGREE 1 \
    click IDC_INSTALL exit 77
  steps_of "$c/steps.txt"; rm "$c/steps.txt"
  expect_file "$c/$programs/Quib/Quib.exe.new"
  drive start 'C:\old\Setup.exe' window click IDC_CANCEL question "cancel the installation" answer 1 exit 20
  expect_no_file "$c/$programs/Quib"
  expect_no_file "$catalog/Quib.UNA"
  expect_no_leftovers
  fi
  install_with old
  local before; before=$(recorded)
  step "The steps of an upgrade from 1.210 to 1.220"
  QUIB_SETUP_STEP_LOG='C:\steps.txt' install_with new
  local new_log; new_log=$(od -An -tx1 -v "$catalog/Quib.UNA")
  mv "$c/steps.txt" "$work/steps.txt"; steps_of "$work/steps.txt"
  uninstall_leaves_nothing
  install_with old
  local count n at state; count=$(wc -l <"$work/steps.txt")
  [ "$count" -gt 10 ] || fail "expected more than 10 steps, got $count"
  for n in $(seq 1 "$count"); do
    in_shard "$n" || continue
    at=$(sed -n "${n}p" "$work/steps.txt" | tr -d '\r' | cut -d' ' -f3-)
    step "Setup stopped dead at step $n: $at"
    QUIB_SETUP_KILL_AT=$n drive start 'C:\new\Setup.exe' window check IDC_AGREE 1 click IDC_INSTALL exit 77
    state=$(install_state)
    if [ "$(od -An -tx1 -v "$catalog/Quib.UNA")" = "$new_log" ]; then
      # Committed: the 1.220 log is in place; each file is moved now or by the next start.
      each_file_whole || fail "expected each file whole, of 1.210 or of 1.220, found: $state"
      after_a_stopped_run new
    else
      [ "$state" = old ] || fail "expected the 1.210 install whole and untouched, found: $state"
      [ "$(recorded)" = "$before" ] || fail "expected the catalog, log and uninstall entry of 1.210 as they were"
      after_a_stopped_run old
    fi
  done
}

# The exit code of an uninstall run again after one stopped at the step named; none when
# nothing is left to run (Setup's copy goes at the restart).
rerun_code() {
  case $1 in
    "folder removal"*) ;;
    "catalog deleted"*) echo 5 ;;                # no catalog: the copy of Setup and its folder go
    "catalog replaced"*|"log deleted"*) echo 6 ;;  # no record: the rest of the last package goes
    *) echo 0 ;;
  esac
}

case_kill_uninstall() {
  two_versions
  install_with new
  step "The steps of an uninstall"
  QUIB_SETUP_STEP_LOG='C:\steps.txt' uninstall_with "$installed_command" question "Delete User Settings" answer 1 \
    question "Quib Removed" answer 1
  mv "$c/steps.txt" "$work/steps.txt"; steps_of "$work/steps.txt"
  w cmd /c exit; expect_nothing_installed
  install_with new
  local count n at code; count=$(wc -l <"$work/steps.txt")
  [ "$count" -gt 5 ] || fail "expected more than 5 steps, got $count"
  local answers=(auto "This action will uninstall" 1 auto "Delete User Settings" 1 auto "Removed" 1
                 auto "Not in catalog!" 1 auto "Nothing to UnInstall!" 1)
  for n in $(seq 1 "$count"); do
    in_shard "$n" || continue
    at=$(sed -n "${n}p" "$work/steps.txt" | tr -d '\r' | cut -d' ' -f3-)
    step "Uninstall stopped dead at step $n: $at; run again, it finishes"
    QUIB_SETUP_KILL_AT=$n drive "${answers[@]}" start "$installed_command" exit 77
    code=$(rerun_code "$at")
    [ -n "$code" ] && drive "${answers[@]}" start "$installed_command" exit "$code"
    w cmd /c exit
    expect_nothing_installed
    install_with new
  done
}

case_disk_full() {
  two_versions
  install_with old
  local before; before=$(recorded)
  step "How much an upgrade writes, file by file"
  QUIB_SETUP_STEP_LOG='C:\steps.txt' install_with new
  mv "$c/steps.txt" "$work/steps.txt"; steps_of "$work/steps.txt"
  uninstall_leaves_nothing
  install_with old
  local ends; ends=$(tr -d '\r' <"$work/steps.txt" | awk '$3 == "filled" {print $2}')
  local total; total=$(echo "$ends" | tail -n1)
  # Room for none, for all but the last byte of each file, and for each file whole with
  # nothing of the next.
  local bytes=0 kb budgets=(0) end
  for end in $ends; do
    budgets+=($((end - 1)))
    [ "$end" = "$total" ] || budgets+=("$end")
  done
  for n in $(version_files new) ; do bytes=$((bytes + $(stat -c %s "$work/new/files/$n"))); done
  kb=$(((bytes + $(stat -c %s "$c/new/Setup.exe") + 1023) / 1024))
  local budget n=0
  for budget in "${budgets[@]}"; do
    n=$((n + 1)); in_shard "$n" || continue
    step "A disk with room for $budget bytes of the $total the upgrade writes: the cause, and Abandon leaves 1.210 as it was"
    printf '%s' "$budget" >"$c/disk.txt"
    QUIB_SETUP_DISK_LIMIT_FILE='C:\disk.txt' drive start 'C:\new\Setup.exe' window check IDC_AGREE 1 click IDC_INSTALL \
      question ": the disk is full. Quib needs $kb Kb of free disk space to install." answer 2 exit 21
    [ "$(install_state)" = old ] || fail "expected the 1.210 install whole and untouched, found: $(install_state)"
    [ "$(recorded)" = "$before" ] || fail "expected the catalog, log and uninstall entry of 1.210 as they were"
    expect_no_leftovers
    after_a_stopped_run old
  done
  in_shard 1 || return 0
  step "Room made while Setup asks: Continue with Install installs 1.220 whole"
  printf 60000 >"$c/disk.txt"
  QUIB_SETUP_DISK_LIMIT_FILE='C:\disk.txt' drive start 'C:\new\Setup.exe' window check IDC_AGREE 1 click IDC_INSTALL \
    question "the disk is full" write 'C:\disk.txt' 100000000 answer 1 question "Install Complete" answer 1 exit 0
  [ "$(install_state)" = new ] || fail "expected 1.220 whole, found: $(install_state)"
  expect_no_leftovers
  uninstall_leaves_nothing
}

case_registry_fails() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  local incomplete="The program is installed, but Setup could not write the entry in the list of programs;"
  step "The uninstall entry cannot be written: the install says so and ends with its own code"
  drive volatile-key 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' start 'C:\dist\Setup.exe' window \
    check IDC_AGREE 1 click IDC_INSTALL question "$incomplete" answer 1 exit 22
  expect_same "$work/timer/files/Quib.exe" "$c/$programs/Quib/Quib.exe"
  expect_file "$catalog/Setup.exe"
  expect_bytes "$catalog/Plovane.UNA" "$(hex PLVA0087D)$(timer_record_hex)"
  step "The same without administrator rights, in the user's own hive"
  rm -rf "$c/$programs/Quib" "$catalog"
  QUIB_SETUP_NO_ADMIN=1 drive volatile-key 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' \
    start 'C:\dist\Setup.exe' window check IDC_AGREE 1 click IDC_INSTALL question "$incomplete" answer 1 exit 22
  expect_file "$localdata/Vostrane/Quib/Quib.exe"
}

case_leftovers() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  install_with dist
  local temp="$c/users/$user/Temp" f="$c/$programs/Quib"
  plant() {
    mkdir -p "$temp/Vostrane-0123456789ABCDEF" "$temp/Vostrane-FEDCBA9876543210" "$temp/Vostrane-1111111111111111" \
      "$temp/Vostrane-Other"
    echo body >"$temp/Vostrane-FEDCBA9876543210/Quib.exe"
    echo held >"$temp/Vostrane-1111111111111111/Held.txt"
    cp "$SETUP_BIN/setup_stand_in.exe" "$temp/Vostrane-00000000000000AA.exe"
    cp "$catalog/Quib.UNA" "$catalog/Quib.UNA.new"  # a journal: the log of an install that did not go on
    echo new >"$f/Quib.exe.new"; echo new >"$f/ReadMe.htm.new"
    echo new >"$catalog/Plovane.UNA.new"; echo new >"$catalog/Setup.exe.new"; echo new >"$c/dist/Quib.exe.new"
  }
  expect_cleared() {
    local gone
    for gone in "$temp/Vostrane-0123456789ABCDEF" "$temp/Vostrane-FEDCBA9876543210" "$temp/Vostrane-00000000000000AA.exe" \
        "$catalog/Quib.UNA.new" "$f/Quib.exe.new" "$f/ReadMe.htm.new" "$catalog/Plovane.UNA.new" "$catalog/Setup.exe.new"; do
      expect_no_file "$gone"
    done
    expect_file "$temp/Vostrane-1111111111111111/Held.txt"  # in use
    [ -d "$temp/Vostrane-Other" ] || fail "expected $temp/Vostrane-Other, not a name of Setup's, to stay"
  }
  local held="C:\\users\\$user\\Temp\\Vostrane-1111111111111111\\Held.txt"
  step "The start of an install clears what a stopped Setup left, but nothing in use or not its own"
  plant
  drive hold "$held" start 'C:\dist\Setup.exe' window click IDC_CANCEL question "cancel the installation" answer 1 exit 20
  expect_cleared
  expect_no_file "$c/dist/Quib.exe.new"
  expect_bytes "$catalog/Plovane.UNA" "$(hex PLVA0087D)$(timer_record_hex)"
  expect_same "$work/timer/files/Quib.exe" "$f/Quib.exe"
  step "So does an uninstall"
  plant
  drive hold "$held" start "$installed_command" question "This action will uninstall" answer 1 \
    question "Delete User Settings" answer 1 question "Quib Removed" answer 1 exit 0
  expect_cleared
  expect_no_file "$f"
  expect_no_file "$catalog/Quib.UNA"
}

case_catalog_name() {
  local catalog_local="$localdata/Vostrane/Plovane"
  step "quibpack refuses a program named like the catalog folder"
  make_package "$work/named" name=Plovane version=1.000 key=PLOV log=PLog "file=$SETUP_BIN/setup_stand_in.exe" 2>/dev/null &&
    fail "expected quibpack to refuse the program name Plovane"
  step "A per-user Victim, then a package named Plovane that carries a log named like Victim's"
  mkdir -p "$work/victim/files" "$work/evil/files"
  echo victim >"$work/victim/files/victim.txt"
  make_package "$work/victim" name=Victim version=1.000 key=VICT log=VICTLOG file=files/victim.txt >/dev/null ||
    fail "quibpack refused Victim"
  put_setup victim "$work/victim/package.INA"
  QUIB_SETUP_NO_ADMIN=1 install_with victim
  cp "$catalog_local/VICTLOG.UNA" "$work/victim-log"
  echo outside >"$c/outside.txt"
  write_log "$work/evil/files/VICTLOG.UNA" 'C:\' outside.txt  # a planted log that points outside
  make_package "$work/evil" name=Plovanx version=1.000 key=EVIL log=Evil file=files/VICTLOG.UNA >/dev/null ||
    fail "quibpack refused the package"
  # Made under a name of the same length and renamed in the bytes (the program name's last
  # letter is at offset 59), without the check, so that Setup's reader meets the name.
  printf e | dd of="$work/evil/package.INA" bs=1 seek=59 conv=notrunc status=none
  unseal "$work/evil/package.INA"
  put_setup evil "$work/evil/package.INA"
  QUIB_SETUP_NO_ADMIN=1 drive start 'C:\evil\Setup.exe' \
    question "the data file's program name is the name of Setup's catalog folder, Plovane. Nothing was installed." answer 1 exit 10
  expect_same "$work/victim-log" "$catalog_local/VICTLOG.UNA"
  step "Victim's uninstall removes Victim's file and nothing outside"
  QUIB_SETUP_NO_ADMIN=1 uninstall_with "\"$(winpath "$catalog_local")\\Setup.exe\" /VICT" \
    question "Delete User Settings" answer 2 question "Victim Removed" answer 1
  expect_file "$c/outside.txt"
  expect_no_file "$localdata/Vostrane/Victim"
  step "A typed folder that is the catalog folder or lies inside it is refused, also in short names"
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  local cat_w="C:\\$programs\\Common Files\\Plovane" typed
  mkdir -p "$catalog"
  for typed in "set IDC_FOLDER $cat_w" "set IDC_FOLDER C:\\$programs\\common files\\PLOVANE\\Sub\\" \
    "set-short IDC_FOLDER $cat_w"; do
    read -r how control folder <<<"$typed"
    drive start 'C:\dist\Setup.exe' window "$how" "$control" "$folder" check IDC_AGREE 1 click IDC_INSTALL \
      question "The install folder is Setup's own catalog folder or lies inside it." answer 1 \
      click IDC_CANCEL question cancel answer 1 exit 20
  done
  [ "$(ls "$catalog" | tr '\n' ' ')" = "Plovane.UNA " ] || fail "expected nothing installed into the catalog folder: $(ls "$catalog")"
  step "Extract is refused when Setup lies in the catalog folder"
  cp "$SETUP_BIN/SetupTestSeam.exe" "$catalog/Setup.exe"; cp "$work/timer/package.INA" "$catalog/"
  drive start "\"$cat_w\\Setup.exe\"" window select IDC_INSTALL_MODE 1 check IDC_AGREE 1 click IDC_INSTALL \
    question "catalog folder" answer 1 click IDC_CANCEL question cancel answer 1 exit 20
  expect_no_file "$catalog/Quib.exe"
}

case_shared_log() {
  mkdir -p "$work/alfa/files" "$work/bravo/files"
  echo alfa >"$work/alfa/files/alfa.txt"; echo bravo >"$work/bravo/files/bravo.txt"
  make_package "$work/alfa" name=Alfa version=1.000 key=AAAA log=SHARED file=files/alfa.txt >/dev/null || fail "quibpack refused Alfa"
  make_package "$work/bravo" name=Bravo version=1.000 key=BBBB log=SHARED file=files/bravo.txt >/dev/null || fail "quibpack refused Bravo"
  put_setup alfa "$work/alfa/package.INA"
  put_setup bravo "$work/bravo/package.INA"
  install_with alfa
  cp "$catalog/SHARED.UNA" "$work/alfa-log"; cp "$catalog/Plovane.UNA" "$work/catalog-before"
  step "Bravo (key BBBB) has the log name of the installed Alfa (key AAAA): refused, naming Alfa"
  drive start 'C:\bravo\Setup.exe' question "Install Error; Bravo cannot be installed beside Alfa: both keep their uninstall file as SHARED.UNA. Please uninstall Alfa first. Nothing was installed." answer 1 exit 15
  expect_same "$work/alfa-log" "$catalog/SHARED.UNA"
  expect_same "$work/catalog-before" "$catalog/Plovane.UNA"
  expect_no_file "$c/$programs/Bravo"
  step "A reinstall of Alfa, the same key, goes on as before"
  install_with alfa
  expect_same "$work/alfa-log" "$catalog/SHARED.UNA"
  expect_same "$work/catalog-before" "$catalog/Plovane.UNA"
  step "/AAAA removes Alfa; then Bravo installs"
  uninstall_with "\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\" /AAAA" question "Delete User Settings" answer 1 question "Alfa Removed" answer 1
  expect_no_file "$c/$programs/Alfa"
  install_with bravo
  expect_file "$c/$programs/Bravo/bravo.txt"
}

case_catalog_in_use() {
  stand_in_package "$work/timer"
  mkdir -p "$work/other/files"; echo other >"$work/other/files/Other.txt"
  make_package "$work/other" name=Other version=2.001 key=OTHR log=Other file=files/Other.txt >/dev/null || fail "quibpack refused Other"
  put_setup dist "$work/timer/package.INA"
  put_setup other "$work/other/package.INA"
  install_with dist
  cp "$catalog/Plovane.UNA" "$work/catalog-before"
  local installed="\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\""
  step "An uninstall while another Setup holds the catalog says so, with a code of its own"
  drive start 'C:\other\Setup.exe' window start "$installed /QUIB" \
    question "Setup's catalog is in use by another Setup. Please try again when that Setup has finished." answer 1 exit 16 \
    window click IDC_CANCEL question cancel answer 1 exit 20
  expect_file "$c/$programs/Quib/Quib.exe"
  expect_same "$work/catalog-before" "$catalog/Plovane.UNA"
  step "So does an install of another package"
  drive start 'C:\dist\Setup.exe' window start 'C:\other\Setup.exe' question "in use by another Setup" answer 1 exit 16 \
    window click IDC_CANCEL question cancel answer 1 exit 20
  expect_no_file "$c/$programs/Other"
  expect_same "$work/catalog-before" "$catalog/Plovane.UNA"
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
  expect_log "$c/logs/held.log" "Question: Cannot write Quib.exeIs Quib still running?" "Silent answer: Abandon installation" \
    "Exit code: 24"
  ls "$catalog" | grep -q '\.new$' && fail "expected no temporary log left: $(ls "$catalog")"
  snapshot "$work/after"
  expect_same_snapshot "$work/installed" "$work/after" "a silent install that met a file in use"
  step "A silent uninstall that meets a file in use stops with its code and keeps the record"
  QUIB_SETUP_RETRY_PAUSE=20 drive hold "C:\\$programs\\Quib\\Quib.exe" start "$installed /QUIB /S" quiet 24 release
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

# The release of the build (tools/release.sh), as a package manager installs it.
release_url=https://downloads.example.com/quib
release_build=${SETUP_BIN%/bin}
# check_release FOLDER: its manifests and zip pass their check; sets $lines to what the
# check prints (the product, its list entry, each scope's command line) and unzips the
# release into C:\rel.
check_release() {
  lines=$(python3 "$SETUP_SOURCE/tests/release/check_manifests.py" "$1" "$SETUP_SOURCE/README.md" "$release_url" \
    'C:\logs\release.log' 'C:\Apps\Quib Release') || fail "the release folder failed its check (above)"
  echo "$lines"
  rm -rf "$c/rel"; mkdir -p "$c/rel" "$c/logs" "$c/Apps"
  (cd "$c/rel" && unzip -q "$1/"*.zip) || fail "cannot unzip the release"
}

case_release() {
  step "tools/release.sh writes the zip, its hash and winget's three manifests"
  bash "$SETUP_SOURCE/tools/release.sh" --build "$release_build" --url "$release_url" --out "$work/release" ||
    fail "release.sh failed"
  check_release "$work/release"
  expect_same "$SETUP_DIST/Quib.INA" "$c/rel/Quib.INA"
  expect_same "$SETUP_DIST/Setup.exe" "$c/rel/Setup.exe"
  local product entry
  product=$(sed -n 's/^product //p' <<<"$lines"); entry=$(sed -n 's/^entry //p' <<<"$lines")
  local scope key arguments
  for scope in machine user; do
    step "The $scope installer's switches install silently into the given folder, and QuietUninstallString removes it"
    arguments=$(sed -n "s/^$scope //p" <<<"$lines")
    [ $scope = machine ] && key="$uninstall_key\\$product" || key="$user_uninstall_key\\$product"
    drive start "C:\\rel\\Setup.exe $arguments" quiet 0
    expect_file "$c/Apps/Quib Release/Quib.exe"
    expect_log "$c/logs/release.log" "Install folder: C:\\Apps\\Quib Release\\" "Exit code: 0"
    load_reg "$key"
    expect_reg DisplayName "${entry%%|*}"
    entry_rest=${entry#*|}
    expect_reg Publisher "${entry_rest%%|*}"
    expect_reg DisplayVersion "${entry##*|}"
    expect_reg InstallLocation 'C:\Apps\Quib Release'
    drive start "$(reg_value QuietUninstallString)" quiet 0 gone 'C:\Apps\Quib Release'
    expect_no_reg_key "$key"
  done
}

# A signed release: a throwaway certificate and time-stamp authority of the test's own.
case_release_signed() {
  local sign=$work/sign password="pass word $RANDOM"
  mkdir -p "$sign/tsa" "$sign/bin"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Quib Test Signing/O=Vostrane" \
    -addext extendedKeyUsage=codeSigning -addext keyUsage=digitalSignature \
    -keyout "$sign/key.pem" -out "$sign/cert.pem" 2>/dev/null || fail "openssl cannot make the certificate"
  QUIB_SIGN_PASSWORD=$password openssl pkcs12 -export -inkey "$sign/key.pem" -in "$sign/cert.pem" \
    -out "$sign/cert.pfx" -passout env:QUIB_SIGN_PASSWORD || fail "openssl cannot make the .pfx"
  # osslsigncode as release.sh finds it on the PATH, noting each command line it is given.
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\nexec %s "$@"\n' "$sign/arguments" "$(command -v osslsigncode)" \
    >"$sign/bin/osslsigncode"
  chmod +x "$sign/bin/osslsigncode"
  mkfifo "$sign/tsa/port"
  python3 "$SETUP_SOURCE/tests/release/tsa.py" "$sign/tsa" >"$sign/tsa/port" 2>"$sign/tsa/log" &
  tsa_pid=$!
  trap 'kill $tsa_pid 2>/dev/null; cleanup' EXIT
  local port
  read -r port <"$sign/tsa/port" || fail "the time-stamp authority did not start: $(cat "$sign/tsa/log")"

  step "A wrong password: release.sh fails and writes no release"
  QUIB_SIGN_PASSWORD=wrong PATH="$sign/bin:$PATH" bash "$SETUP_SOURCE/tools/release.sh" --build "$release_build" \
    --url "$release_url" --out "$work/refused" --sign "$sign/cert.pfx" >"$work/refused.log" 2>&1 &&
    fail "expected release.sh to fail with a wrong password: $(cat "$work/refused.log")"
  grep -q "cannot sign Quib.exe" "$work/refused.log" || fail "expected the failure to say what it could not sign: $(cat "$work/refused.log")"
  [ ! -e "$work/refused" ] || fail "expected no release after a failed signing: $(ls "$work/refused")"

  step "Setup.exe and Quib.exe signed and time-stamped; the password in no command line and no output"
  rm -f "$sign/arguments"
  QUIB_SIGN_PASSWORD=$password PATH="$sign/bin:$PATH" bash "$SETUP_SOURCE/tools/release.sh" --build "$release_build" \
    --url "$release_url" --out "$work/release" --sign "$sign/cert.pfx" --timestamp "http://127.0.0.1:$port/" \
    >"$work/release.log" 2>&1 || fail "release.sh failed to sign: $(cat "$work/release.log")"
  [ "$(grep -c '^sign ' "$sign/arguments")" = 2 ] || fail "expected two programs signed: $(cat "$sign/arguments")"
  grep -qF -- "$password" "$sign/arguments" "$work/release.log" && fail "expected the password in no command line and no output"
  check_release "$work/release"
  local verified
  verified=$(osslsigncode verify -CAfile "$sign/cert.pem" -TSA-CAfile "$sign/tsa/tsa.pem" -in "$c/rel/Setup.exe" 2>&1) ||
    fail "Setup.exe's signature does not verify: $verified"
  grep -q "Timestamp Server Signature verification: ok" <<<"$verified" || fail "expected Setup.exe time-stamped: $verified"
  cmp -s "$SETUP_DIST/Quib.INA" "$c/rel/Quib.INA" && fail "expected the package to carry the signed Quib.exe"

  step "A certificate file without a password signs as well"
  openssl pkcs12 -export -inkey "$sign/key.pem" -in "$sign/cert.pem" -out "$sign/open.pfx" -passout pass: ||
    fail "openssl cannot make the .pfx without a password"
  QUIB_SIGN_PASSWORD= bash "$SETUP_SOURCE/tools/release.sh" --build "$release_build" --url "$release_url" \
    --out "$work/open" --sign "$sign/open.pfx" >"$work/open.log" 2>&1 || fail "release.sh failed to sign: $(cat "$work/open.log")"
  (cd "$work/open" && unzip -q -o ./*.zip Setup.exe) &&
    osslsigncode verify -CAfile "$sign/cert.pem" -in "$work/open/Setup.exe" >/dev/null 2>&1 ||
    fail "expected Setup.exe signed with the certificate file without a password"

  step "The signed Setup checks the sealed package, installs and removes; the signed timer runs"
  drive start 'C:\rel\Setup.exe /S /D=C:\Apps\Quib' quiet 0
  verified=$(osslsigncode verify -CAfile "$sign/cert.pem" -TSA-CAfile "$sign/tsa/tsa.pem" -in "$c/Apps/Quib/Quib.exe" 2>&1) ||
    fail "the installed Quib.exe's signature does not verify: $verified"
  expect_same "$c/rel/Setup.exe" "$catalog/Setup.exe"
  rm -rf "$appdata/Vostrane/Quib"
  drive start 'C:\Apps\Quib\Quib.exe' timer-welcome close Quib.exe
  expect_file "$appdata/Vostrane/Quib/dQuib.dat"
  load_reg "$uninstall_key\\Quib"
  drive start "$(reg_value QuietUninstallString)" quiet 0 gone 'C:\Apps\Quib'
}

"case_$case_name"
echo "ok: $case_name"
