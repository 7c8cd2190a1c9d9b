# Setup end to end, release: The release that tools/release.sh makes, installed and removed with the switches its manifest gives, and signed.
# Sourced by e2e.sh, which runs one case_NAME; CMake makes a test of each case.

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

case_release() { # needs dist, needs i686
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
case_release_signed() { # needs dist, needs i686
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

