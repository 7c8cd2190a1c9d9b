#!/usr/bin/env bash
# Builds the shipped 32-bit programs and writes build/release/: a zip with Setup.exe,
# Quib.INA and the licence; the zip's SHA-256; and a winget-style installer manifest for
# it (a zip holding the exe installer, its switches, its install-location switch, its
# return codes, the product code). Nothing is uploaded anywhere.
# Usage: tools/release.sh [--dist DIR] [--out DIR]
#   --dist DIR   take Setup.exe and Quib.INA from DIR instead of building build/i686
#   --out DIR    write into DIR instead of build/release
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist= out=$root/build/release
while [ $# -gt 0 ]; do
  case $1 in
    --dist) dist=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "usage: tools/release.sh [--dist DIR] [--out DIR]" >&2; exit 2 ;;
  esac
done
if [ -z "$dist" ]; then
  bash "$root/tools/setup-machine.sh"
  cmake -S "$root" -B "$root/build/i686" -G Ninja -DQUIB_WERROR=ON -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686.cmake"
  cmake --build "$root/build/i686" --target setup_dist -j 8
  dist=$root/build/i686/dist
fi
for f in Setup.exe Quib.INA; do [ -f "$dist/$f" ] || { echo "release.sh: no $dist/$f" >&2; exit 1; }; done

# The package's name, version and key, as its description gives them.
field() { sed -n "s/^$1=//p" "$root/setup/dist/Quib.description.in"; }
name=$(field name) version=$(field version) key=$(field key)
zip_name=$name-$version.zip

# The zip's members carry one fixed time, so that the same programs give the same zip.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$dist/Setup.exe" "$dist/Quib.INA" "$stage/"
sed 's/\r*$/\r/' "$root/setup/dist/Licence.txt" >"$stage/Licence.txt"  # CR LF for Windows
touch -d '2000-01-01 00:00:00 UTC' "$stage"/*
mkdir -p "$out"
rm -f "$out/$zip_name"
(cd "$stage" && TZ=UTC zip -q -X -D "$out/$zip_name" Setup.exe Quib.INA Licence.txt)
(cd "$out" && sha256sum "$zip_name" >"$zip_name.sha256")
sha=$(cut -d' ' -f1 "$out/$zip_name.sha256" | tr a-f A-F)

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
26 invalidParameter'

manifest=$out/Vostrane.$name.installer.yaml
{
  echo "# A winget-style installer manifest for $zip_name, written by tools/release.sh."
  echo "# InstallerUrl is where the zip is to be published; nothing is uploaded by this script."
  echo "PackageIdentifier: Vostrane.$name"
  echo "PackageVersion: '$version'"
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
  echo "  Publisher: Vostrane"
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
    echo "  InstallerUrl: https://www.example.com/download/$zip_name"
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
  echo "ManifestType: installer"
  echo "ManifestVersion: 1.6.0"
} >"$manifest"
echo "release.sh: wrote $out/$zip_name, $zip_name.sha256 and $(basename "$manifest") (key $key)"
