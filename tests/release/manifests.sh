#!/usr/bin/env bash
# tools/release.sh from a build: its manifests pass winget's forms (check_manifests.py),
# the check refuses each kind of flaw it looks for, and release.sh refuses what it must.
# Usage: manifests.sh SOURCE BUILD   (BUILD: a 32-bit build folder, built)
set -u
source=$1 build=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quib-manifests.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
url=https://downloads.example.com/quib

release() { bash "$source/tools/release.sh" --build "$build" "$@"; }
check() { python3 "$here/check_manifests.py" "$1" "$source/README.md" "$url" 'C:\logs\q.log' 'C:\Apps\Quib'; }

echo "--- the release's manifests pass"
release --url "$url/" --out "$work/release" || fail "release.sh failed"
check "$work/release" || fail "the release's manifests failed their check (above)"

echo "--- each flaw is refused, naming what is wrong"
# manifest file (after the identifier), sed expression, what the refusal says
while IFS='|' read -r file change expected; do
  [ -n "$file" ] || continue
  rm -rf "$work/flawed"; cp -r "$work/release" "$work/flawed"
  sed -i "$change" "$work/flawed/winget/Vostrane.Quib$file"
  got=$(check "$work/flawed" 2>&1) && fail "expected the check to refuse '$change' in $file; it passed"
  case $got in *"$expected"*) ;; *) fail "expected the refusal of '$change' to say '$expected', got: $got" ;; esac
done <<'EOF'
.yaml|s/^PackageVersion: '1.220'/PackageVersion: 1.220/|PackageVersion: a text, not 1.22
.yaml|s/^PackageIdentifier: Vostrane.Quib/PackageIdentifier: Vostrane/|PackageIdentifier: of the form
.yaml|s/^ManifestVersion: .*/ManifestVersion: 1.06.0/|ManifestVersion: of the form
.yaml|/^DefaultLocale:/d|the required field DefaultLocale
.locale.en-US.yaml|/^Publisher:/d|the required field Publisher
.locale.en-US.yaml|s/^License: .*/License: F/|License: 3 to 512 characters
.locale.en-US.yaml|s/^PackageLocale: .*/PackageLocale: english_US/|PackageLocale: of the form
.locale.en-US.yaml|s/^PackageVersion: .*/PackageVersion: '1.210'/|every manifest of Vostrane.Quib 1.220
.installer.yaml|s/^- Architecture: x86/- Architecture: i686/|Architecture: one of
.installer.yaml|s/InstallerReturnCode: 2$/InstallerReturnCode: 0/|InstallerReturnCode: a whole number
.installer.yaml|s/ReturnResponse: downgrade/ReturnResponse: older/|ReturnResponse: one of
.installer.yaml|s/^  Scope: user/  Scope: user\n  Colour: blue/|no field Colour
.installer.yaml|s/InstallerSha256: ./InstallerSha256: /|InstallerSha256: 64 to 64 characters
.installer.yaml|s#InstallerUrl: 'https://#InstallerUrl: 'ftp://#|InstallerUrl: of the form
.installer.yaml|/InstallerReturnCode: 24$/,+1d|the return codes of README's table
EOF

echo "--- release.sh refuses an address it cannot publish and signing without its password"
while IFS='|' read -r expected arguments; do
  [ -n "$expected" ] || continue
  eval "set -- $arguments"
  got=$(env -u QUIB_SIGN_PASSWORD bash "$source/tools/release.sh" --build "$build" --out "$work/refused" "$@" 2>&1) &&
    fail "expected release.sh $arguments to be refused; it said: $got"
  case $got in *"$expected"*) ;; *) fail "expected release.sh $arguments to say '$expected', got: $got" ;; esac
  [ ! -e "$work/refused" ] || fail "expected release.sh $arguments to write nothing; it wrote $(ls "$work/refused")"
done <<EOF
--url needs a plain https address|--url http://downloads.example.com/quib
--url needs a plain https address|--url "https://example.com/a b"
--url needs a plain https address|--url "https://example.com/q'x"
--url needs a plain https address|--url https://example.com/quib?latest
--url needs a plain https address|
--sign needs the certificate's password in QUIB_SIGN_PASSWORD|--url $url --sign "$source/README.md"
no certificate file|--url $url --sign "$work/none.pfx"
--timestamp goes with --sign|--url $url --timestamp http://127.0.0.1:1/
EOF
echo "ok: manifests"
