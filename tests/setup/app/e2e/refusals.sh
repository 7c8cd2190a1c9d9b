# Setup end to end, refusals: What Setup refuses, and what it never loads or touches: bad packages, logs and catalogs, planted DLLs, names that could lead outside, a catalog of another version or in use.
# Sourced by e2e.sh, which runs one case_NAME; CMake makes a test of each case.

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

# Without a desktop (Wine's explorer.exe cannot start) Setup cannot make its window: it
# ends with its own code, not as a finished install, and installs nothing.
case_no_desktop() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;explorer.exe=d" drive start 'C:\dist\Setup.exe' exit 27
  expect_no_file "$c/$programs/Quib"
  expect_no_file "$catalog/Quib.UNA"
  step "With the desktop back, the same Setup installs"
  install_with dist
  expect_file "$c/$programs/Quib/Quib.exe"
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
