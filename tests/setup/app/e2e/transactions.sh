# Setup end to end, transactions: The old install or the new one, never a mix: Setup stopped dead at each of its steps, a full disk at each file, a registry that refuses the entry, and what a stopped Setup left.
# Sourced by e2e.sh, which runs one case_NAME; CMake makes a test of each case.

case_kill_upgrade() { # parts 3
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

case_kill_uninstall() { # parts 2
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

case_disk_full() { # parts 3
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
