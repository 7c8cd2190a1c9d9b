# Setup end to end, release: The release that tools/release.sh makes, installed and removed with the switches its manifest gives.
# Sourced by e2e.sh, which runs one case_NAME; CMake makes a test of each case.

case_release() { # needs dist
  [ -n "${SETUP_DIST:-}" ] && [ -f "$SETUP_DIST/Quib.INA" ] || fail "the release needs the build's dist/"
  step "tools/release.sh writes the zip, its hash and the manifest"
  bash "$SETUP_SOURCE/tools/release.sh" --dist "$SETUP_DIST" --out "$work/release" || fail "release.sh failed"
  local lines
  lines=$(python3 "$here/check_manifest.py" "$work/release" "$SETUP_SOURCE/README.md" 'C:\logs\release.log' 'C:\Apps\Quib Release') ||
    fail "the release folder failed its check (above)"
  echo "$lines"
  local product entry
  product=$(sed -n 's/^product //p' <<<"$lines"); entry=$(sed -n 's/^entry //p' <<<"$lines")
  mkdir -p "$c/rel" "$c/logs" "$c/Apps"
  (cd "$c/rel" && unzip -q "$work/release/"*.zip) || fail "cannot unzip the release"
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
