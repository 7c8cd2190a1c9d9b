# Setup end to end, wide: users, folders and switches whose names the ANSI code page (1252
# here) lacks, the folder rules for such paths, and the files an earlier Setup wrote.
# Sourced by e2e.sh, which runs one case_NAME; CMake makes a test of each case.

# A user the code page lacks installs per user and for all users into a wide folder, and
# silently with a wide /D= and /LOG=: each install is listed by Windows, its shortcuts
# start the program, and its uninstall leaves nothing.
wide_user_installs() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  local f="$localdata/Vostrane/Quib" catalog_local="$localdata/Vostrane/Plovane" fw cat_w appdata_w
  fw=$(winpath "$f"); cat_w=$(winpath "$catalog_local"); appdata_w=$(winpath "$appdata")
  local menu_w="$appdata_w\\Microsoft\\Windows\\Start Menu\\Programs\\Vostrane" desktop_w="C:\\users\\$user\\Desktop"
  local started="$appdata/Vostrane/Quib/started.txt" started_w="$appdata_w\\Vostrane\\Quib\\started.txt"
  local user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quib'
  local machine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quib'

  step "Per user, without administrator rights: $fw, every shortcut, Run Program"
  QUIB_SETUP_NO_ADMIN=1 drive start 'C:\dist\Setup.exe' window expect-text IDC_FOLDER "$fw" \
    check IDC_LINK_README 1 check IDC_LINK_DESKTOP 1 check IDC_LINK_QUICK_LAUNCH 1 check IDC_RUN_PROGRAM 1 \
    check IDC_AGREE 1 click IDC_INSTALL question "Install Complete" answer 1 exit 0 file-has "$started_w" "$fw\\Quib.exe|"
  for name in Quib.exe ReadMe.htm DefSet.txt; do expect_file "$f/$name"; done
  expect_wide_log "$catalog_local/Quib.UNA" "$fw\\"
  drive expect-reg "$user_key" InstallLocation "$fw" expect-reg "$user_key" DisplayIcon "$fw\\Quib.exe" \
    expect-reg "$user_key" UninstallString "\"$cat_w\\Setup.exe\" /QUIB" expect-reg "$user_key" DisplayName "Quib v1.220"
  expect_links "$menu_w\\Quib.lnk" "$fw\\Quib.exe||$fw\\" "$menu_w\\Quib ReadMe.htm.lnk" "$fw\\ReadMe.htm||$fw\\" \
    "$menu_w\\Remove Quib.lnk" "$cat_w\\Setup.exe|\\QUIB|" "$desktop_w\\Quib.lnk" "$fw\\Quib.exe||$fw\\"
  step "Each shortcut to the program starts it"
  local link
  for link in "$menu_w\\Quib.lnk" "$desktop_w\\Quib.lnk" "$(winpath "$quicklaunch")\\Quib.lnk"; do
    rm -f "$started"
    drive shell "$link" file-has "$started_w" "$fw\\Quib.exe|"
  done
  step "The Remove link uninstalls it all; Setup's copy and the catalog folder go once Setup has ended"
  QUIB_SETUP_NO_ADMIN=1 drive start "\"$cat_w\\Setup.exe\" \\QUIB" question "This action will uninstall Quib" answer 1 \
    question "Delete User Settings" answer 1 question "Quib Removed" answer 1 exit 0 gone "$cat_w" \
    gone "$(winpath "$localdata")\\Vostrane"
  for gone in "$f" "$catalog_local" "$startmenu" "$desktop/Quib.lnk" "$quicklaunch/Quib.lnk" "$appdata/Vostrane"; do
    expect_no_file "$gone"
  done
  expect_no_reg_key "$user_key"

  local wide='C:\Программы\計時 Quib' wf="$c/Программы/計時 Quib" cat_machine="C:\\$programs\\Common Files\\Plovane"
  local common_w='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Vostrane'
  step "For all users into $wide"
  mkdir -p "$c/Программы"
  drive start 'C:\dist\Setup.exe' window select IDC_SCOPE 1 set IDC_FOLDER "$wide" check IDC_AGREE 1 \
    click IDC_INSTALL question "Install Complete" answer 1 exit 0
  for name in Quib.exe ReadMe.htm DefSet.txt; do expect_file "$wf/$name"; done
  expect_wide_log "$catalog/Quib.UNA" "$wide\\"
  drive expect-reg "$machine_key" InstallLocation "$wide" expect-reg "$machine_key" DisplayIcon "$wide\\Quib.exe"
  expect_links "$common_w\\Quib.lnk" "$wide\\Quib.exe||$wide\\"
  rm -f "$started"
  drive shell "$common_w\\Quib.lnk" file-has "$started_w" "$wide\\Quib.exe|"
  uninstall_with "\"$cat_machine\\Setup.exe\" /QUIB" question "Delete User Settings" answer 1 question "Quib Removed" answer 1
  w cmd /c exit  # a restart: the copy of Setup and the catalog folder go
  for gone in "$wf" "$commonstart" "$catalog"; do expect_no_file "$gone"; done
  expect_no_reg_key "$machine_key"

  step "Silent, with a wide /D= and a wide /LOG="
  mkdir -p "$c/Журнал"
  drive start "C:\\dist\\Setup.exe /S /LOG=C:\\Журнал\\установка.log /D=$wide" quiet 0
  expect_file "$wf/Quib.exe"
  expect_log "$c/Журнал/установка.log" "Install folder: $wide\\" "File: $wide\\Quib.exe" "Exit code: 0"
  drive start "\"$cat_machine\\Setup.exe\" /QUIB /S /LOG=C:\\Журнал\\удаление.log" quiet 0
  expect_no_file "$wf"
  expect_log "$c/Журнал/удаление.log" "Folder removed: $wide\\" "Exit code: 0"

  step "The folder rules hold for wide paths: no way into the catalog folder, by '..' or in other letter cases"
  local into="C:\\Программы\\..\\$programs\\Common Files\\Plovane\\計時"
  drive start "C:\\dist\\Setup.exe /S /D=$into" quiet 17
  local user_catalog; user_catalog=$(winpath "$catalog_local")
  QUIB_SETUP_NO_ADMIN=1 drive start "C:\\dist\\Setup.exe /S /D=${user_catalog^^}\\計時" quiet 17
  QUIB_SETUP_NO_ADMIN=1 drive start 'C:\dist\Setup.exe' window set IDC_FOLDER "${user_catalog,,}" check IDC_AGREE 1 \
    click IDC_INSTALL question "The install folder is Setup's own catalog folder or lies inside it." answer 1 \
    click IDC_CANCEL question cancel answer 1 exit 20
  expect_no_file "$c/$programs/Common Files/Plovane/計時"
  step "A log whose wide folder leads outside by '..' is refused, and nothing is removed"
  install_with dist
  echo keep >"$c/Программы/keep.txt"
  write_wide_log "$catalog/Quib.UNA" 'C:\?????????\..\' 'C:\Программы\..\Программы\' keep.txt
  drive start "\"$cat_machine\\Setup.exe\" /QUIB" question "the install folder is not a full folder path" answer 1 exit 11
  expect_file "$c/Программы/keep.txt"
}

case_wide_user_cyrillic() { # user Иван Петров
  wide_user_installs
}

case_wide_user_chinese() { # user 王小明
  wide_user_installs
}

# The catalog and the uninstall log as an earlier Setup wrote them, with an install folder
# in the ANSI code page ("Zeitmesser" and a-umlaut, byte E4): read as they were, and the
# uninstall removes that folder.
case_earlier_files() {
  stand_in_package "$work/timer"
  put_setup dist "$work/timer/package.INA"
  install_with dist
  local folder=$'C:\\Programme\\Zeitmesser\xe4\\' f="$c/Programme/Zeitmesserä"
  mkdir -p "$f"; cp "$c/$programs/Quib/"* "$f/"; rm -rf "$c/$programs/Quib"
  write_log "$catalog/Quib.UNA" "$folder" Quib.exe ReadMe.htm DefSet.txt
  cp "$catalog/Quib.UNA" "$work/earlier-log"
  step "An upgrade reads the earlier catalog and finds the package installed"
  drive start 'C:\dist\Setup.exe' window expect-text IDC_INFORMATION \
    "$(printf '%sKb of HardDrive space is required for 3 files\r\nThis program is installed already and it is the same version.\r\nQuib is often running. Confirm that it is not before installing.' "$(package_kb "$work/timer/package.INA")")" \
    click IDC_CANCEL question cancel answer 1 exit 20
  expect_same "$work/earlier-log" "$catalog/Quib.UNA"
  step "The uninstall reads the earlier log and removes its folder"
  uninstall_with "$installed_command" question "Delete User Settings" answer 1 question "Quib Removed" answer 1
  expect_no_file "$f"
  expect_no_file "$catalog/Plovane.UNA"
}
