# The two versions of a stand-in timer that the upgrade cases install over each other,
# and what they check of an install: which version it holds whole, what a stopped Setup
# left, and that an uninstall leaves nothing.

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
