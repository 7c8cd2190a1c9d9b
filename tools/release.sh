#!/usr/bin/env bash
# Makes the release of the shipped 32-bit programs; nothing is uploaded anywhere. Writes:
#   Quib-<version>.zip          Setup.exe, the timer's package Quib.INA and Licence.txt
#   Quib-<version>.zip.sha256   the zip's SHA-256
#   winget/                     winget's three manifests of the zip (version, default
#                               locale, installer), ready for a submission
# The same commit gives the same bytes: the programs carry no time stamp, and the zip's
# members have the commit's time (or SOURCE_DATE_EPOCH), fixed permissions and one order.
#
# Usage: tools/release.sh --url BASE [--build DIR] [--out DIR] [--sign CERT.pfx [--timestamp URL]]
#   --url BASE        where the zip is to be published: InstallerUrl is BASE/Quib-<version>.zip
#   --build DIR       take the programs from DIR, a 32-bit build folder already built,
#                     instead of building them in build/release-i686
#   --out DIR         write into DIR instead of build/release
#   --sign CERT.pfx   sign Setup.exe and Quib.exe with Authenticode (osslsigncode), with the
#                     certificate and key in CERT.pfx; the file's password is taken from the
#                     environment variable QUIB_SIGN_PASSWORD, never from the command line
#   --timestamp URL   have each signature time-stamped by this RFC 3161 server
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: tools/release.sh --url BASE [--build DIR] [--out DIR] [--sign CERT.pfx [--timestamp URL]]"
fail() { echo "release.sh: $*" >&2; exit 1; }

url= build= out=$root/build/release cert= timestamp=
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
  case $1 in
    --url) url=${2%/} ;;
    --build) build=$2 ;;
    --out) out=$2 ;;
    --sign) cert=$2 ;;
    --timestamp) timestamp=$2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
  shift 2
done
# The base goes into the manifest as it is, so only a plain https address is taken.
url_form='^https://[A-Za-z0-9.-]+(:[0-9]+)?(/[A-Za-z0-9._~!$&()*+,;=:@%-]+)*$'
[[ $url =~ $url_form ]] || fail "--url needs a plain https address without query or fragment, got '$url'"
if [ -n "$cert" ]; then
  [ -f "$cert" ] || fail "no certificate file $cert"
  [ -n "${QUIB_SIGN_PASSWORD+set}" ] || fail "--sign needs the certificate's password in QUIB_SIGN_PASSWORD"
  command -v osslsigncode >/dev/null || fail "--sign needs osslsigncode (tools/setup-machine.sh installs it)"
elif [ -n "$timestamp" ]; then
  fail "--timestamp goes with --sign"
fi

if [ -z "$build" ]; then
  bash "$root/tools/setup-machine.sh"
  build=$root/build/release-i686
  cmake -S "$root" -B "$build" -G Ninja -DQUIB_WERROR=ON -DQUIB_TESTS=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686.cmake" >/dev/null
  cmake --build "$build" --target setup_dist --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-8}"
fi
for f in bin/Setup.exe bin/Quib.exe host/quibpack; do [ -f "$build/$f" ] || fail "no $build/$f"; done

# The package's description names its files by the folders the build fills in.
description_in=$root/setup/dist/Quib.description.in
field() { sed -n "s/^$1=//p" "$description_in"; }
name=$(field name) version=$(field version) purpose=$(field purpose)
publisher=Vostrane
identifier=$publisher.$name
zip_name=$name-$version.zip

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/package" "$stage/zip"

# Signs program in place: Authenticode over SHA-256, the password handed over through a
# pipe of the shell's own, so that it is in no command line and no file. osslsigncode takes
# the line without its line end, and refuses an empty read, so an empty password is a line too.
sign() { # program, its description in the signature
  osslsigncode sign -pkcs12 "$cert" -readpass <(printf '%s\n' "$QUIB_SIGN_PASSWORD") -h sha256 -n "$2" \
    ${timestamp:+-ts "$timestamp"} -in "$1" -out "$1.signed" >"$stage/sign.log" 2>&1 ||
    fail "cannot sign $(basename "$1"): $(cat "$stage/sign.log")"
  mv "$1.signed" "$1"
}

# The package, made anew from the programs (signed first, when asked), so that its seal
# covers the bytes it carries: each file and the licence are copied beside the description,
# which then names them by their plain names.
while IFS= read -r line; do
  case $line in
    file=*|licence=*)
      from=${line#*=}
      from=${from//@SETUP_QUIB_FOLDER@/"$build/bin"}
      from=${from//@SETUP_DIST_SOURCE@/"$root/setup/dist"}
      cp "$from" "$stage/package/"
      echo "${line%%=*}=$(basename "$from")" ;;
    *) echo "$line" ;;
  esac
done <"$description_in" >"$stage/package/Quib.description"
cp "$build/bin/Setup.exe" "$stage/zip/Setup.exe"
if [ -n "$cert" ]; then
  for program in "$stage"/package/*.exe; do sign "$program" "$name"; done
  sign "$stage/zip/Setup.exe" "$name Setup"
fi
"$build/host/quibpack" "$stage/package/Quib.description" "$stage/zip/Quib.INA" >/dev/null
sed 's/\r*$/\r/' "$root/setup/dist/Licence.txt" >"$stage/zip/Licence.txt"  # CR LF for Windows

# The zip: one time for every member (DOS times are local, so taken in UTC), no extra
# fields (owners, Unix times), the same permissions whatever the umask, the same order.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 946684800)}
chmod 644 "$stage"/zip/*
touch -d "@$epoch" "$stage"/zip/*
mkdir -p "$out"
rm -f "$out/$zip_name"
(cd "$stage/zip" && TZ=UTC zip -q -X -D "$out/$zip_name" Setup.exe Quib.INA Licence.txt)
(cd "$out" && sha256sum "$zip_name" >"$zip_name.sha256")
sha=$(cut -d' ' -f1 "$out/$zip_name.sha256" | tr a-f A-F)

manifest_version=1.6.0
manifests=$out/winget
rm -rf "$manifests"; mkdir -p "$manifests"
# Every manifest starts with the same three lines and ends with its type.
manifest_head() { # type
  echo "# yaml-language-server: \$schema=https://aka.ms/winget-manifest.$1.$manifest_version.schema.json"
  echo "PackageIdentifier: $identifier"
  echo "PackageVersion: '$version'"
}
manifest_tail() { # type
  echo "ManifestType: $1"
  echo "ManifestVersion: $manifest_version"
}

{
  manifest_head version
  echo "DefaultLocale: en-US"
  manifest_tail version
} >"$manifests/$identifier.yaml"

{
  manifest_head defaultLocale
  echo "PackageLocale: en-US"
  echo "Publisher: $publisher"
  echo "PackageName: $name"
  echo "License: Freeware"
  echo "ShortDescription: $purpose"
  manifest_tail defaultLocale
} >"$manifests/$identifier.locale.en-US.yaml"

# Setup's exit codes (README's table) and what a package manager makes of each.
return_codes='
2 contactSupport
3 contactSupport
4 insufficientMemory
5 contactSupport
6 contactSupport
7 contactSupport
9 contactSupport
10 contactSupport
11 contactSupport
13 contactSupport
14 contactSupport
15 contactSupport
16 installInProgress
17 invalidParameter
18 invalidParameter
19 contactSupport
20 cancelledByUser
21 cancelledByUser
22 contactSupport
23 downgrade
24 fileInUse
25 contactSupport
26 invalidParameter
27 contactSupport'

{
  manifest_head installer
  echo "InstallerType: zip"
  echo "NestedInstallerType: exe"
  echo "NestedInstallerFiles:"
  echo "- RelativeFilePath: Setup.exe"
  echo "InstallModes:"
  echo "- interactive"
  echo "- silent"
  echo "- silentWithProgress"
  echo "InstallerSwitches:"
  echo "  Silent: /S"
  echo "  SilentWithProgress: /S"
  echo "  Log: /LOG=\"<LOGPATH>\""
  echo "  InstallLocation: /D=<INSTALLPATH>"
  echo "UpgradeBehavior: install"
  echo "ProductCode: $name"
  echo "AppsAndFeaturesEntries:"
  echo "- DisplayName: $name v$version"
  echo "  Publisher: $publisher"
  echo "  DisplayVersion: '$version'"
  echo "  ProductCode: $name"
  echo "ExpectedReturnCodes:"
  echo "$return_codes" | while read -r code response; do
    [ -n "$code" ] || continue
    echo "- InstallerReturnCode: $code"
    echo "  ReturnResponse: $response"
  done
  echo "Installers:"
  for scope in machine user; do
    echo "- Architecture: x86"
    echo "  Scope: $scope"
    echo "  InstallerUrl: '$url/$zip_name'"
    echo "  InstallerSha256: $sha"
    if [ $scope = machine ]; then
      echo "  ElevationRequirement: elevationRequired"
      echo "  InstallerSwitches:"
      echo "    Custom: /ALLUSERS"
    else
      echo "  InstallerSwitches:"
      echo "    Custom: /CURRENTUSER"
    fi
  done
  manifest_tail installer
} >"$manifests/$identifier.installer.yaml"

signed=unsigned; [ -n "$cert" ] && signed="signed"
echo "release.sh: wrote $out/$zip_name ($signed), $zip_name.sha256 and winget/ ($(cd "$manifests" && ls | tr '\n' ' '))"
