#!/usr/bin/env python3
"""Checks the release folder that tools/release.sh writes and prints the command lines
its manifest's switches make, for the end-to-end test to run.

check_manifest.py RELEASE_DIR README LOGPATH INSTALLPATH
prints "product NAME", "entry DISPLAYNAME|PUBLISHER|VERSION" and, for each installer,
"SCOPE ARGUMENTS" with winget's order of switches: silent, log, custom, install location.
"""
import hashlib
import re
import sys
import zipfile

import yaml

RESPONSES = {"packageInUse", "packageInUseByApplication", "installInProgress", "fileInUse",
             "missingDependency", "diskFull", "insufficientMemory", "invalidParameter", "noNetwork",
             "contactSupport", "rebootRequiredToFinish", "rebootRequiredForInstall", "rebootInitiated",
             "cancelledByUser", "alreadyInstalled", "downgrade", "blockedByPolicy", "systemNotSupported",
             "custom"}


def require(condition, what):
    if not condition:
        sys.exit("check_manifest: expected " + what)


def readme_codes(readme):
    """The exit codes of README's table: rows "| 2, 3 | ... |"."""
    codes = set()
    for line in open(readme, encoding="utf-8"):
        match = re.match(r"^\| ([0-9][0-9, ]*) \|", line)
        if match:
            codes.update(int(c) for c in match.group(1).split(","))
    return codes


def main():
    release, readme, logpath, installpath = sys.argv[1:5]
    manifests = [n for n in __import__("os").listdir(release) if n.endswith(".installer.yaml")]
    require(len(manifests) == 1, "one installer manifest in the release folder, found %s" % manifests)
    manifest = yaml.safe_load(open(release + "/" + manifests[0], encoding="utf-8"))
    for field in ("PackageIdentifier", "PackageVersion", "Installers", "ManifestType", "ManifestVersion"):
        require(field in manifest, "the field " + field)
    require(manifest["ManifestType"] == "installer", "ManifestType installer")
    require(manifest["InstallerType"] == "zip" and manifest["NestedInstallerType"] == "exe",
            "a zip holding an exe installer")
    require(manifest["NestedInstallerFiles"] == [{"RelativeFilePath": "Setup.exe"}], "Setup.exe as the installer")
    version = manifest["PackageVersion"]
    zip_name = "%s-%s.zip" % (manifest["PackageIdentifier"].split(".")[-1], version)
    data = open(release + "/" + zip_name, "rb").read()
    digest = hashlib.sha256(data).hexdigest()
    recorded = open(release + "/" + zip_name + ".sha256").read().split()
    require(recorded == [digest, zip_name], "the .sha256 file to hold the zip's hash and name, got %s" % recorded)
    members = sorted(zipfile.ZipFile(release + "/" + zip_name).namelist())
    require(members == ["Licence.txt", "Quib.INA", "Setup.exe"], "the zip to hold Setup.exe, Quib.INA and the licence, got %s" % members)
    switches = manifest["InstallerSwitches"]
    require(switches.get("Silent") == "/S" and switches.get("SilentWithProgress") == "/S", "the silent switch /S")
    require("<INSTALLPATH>" in switches.get("InstallLocation", ""), "an install-location switch with <INSTALLPATH>")
    require("<LOGPATH>" in switches.get("Log", ""), "a log switch with <LOGPATH>")
    codes = {entry["InstallerReturnCode"]: entry["ReturnResponse"] for entry in manifest["ExpectedReturnCodes"]}
    require(all(response in RESPONSES for response in codes.values()), "known return responses, got %s" % codes)
    require(set(codes) == readme_codes(readme) - {0},
            "the return codes of README's table, got %s against %s" % (sorted(codes), sorted(readme_codes(readme))))
    product = manifest["ProductCode"]
    entries = manifest["AppsAndFeaturesEntries"]
    require(len(entries) == 1 and entries[0]["ProductCode"] == product, "one list entry of the product code")
    print("product " + product)
    print("entry %s|%s|%s" % (entries[0]["DisplayName"], entries[0]["Publisher"], entries[0]["DisplayVersion"]))
    scopes = set()
    for installer in manifest["Installers"]:
        for field in ("Architecture", "InstallerUrl", "InstallerSha256"):
            require(field in installer, "the installer field " + field)
        require(installer["InstallerSha256"] == digest.upper(), "the installer's hash to be the zip's")
        require(installer["InstallerUrl"].startswith("https://"), "an https InstallerUrl")
        scopes.add(installer["Scope"])
        arguments = [switches["Silent"], switches["Log"].replace("<LOGPATH>", logpath)]
        custom = installer.get("InstallerSwitches", {}).get("Custom")
        if custom:
            arguments.append(custom)
        arguments.append(switches["InstallLocation"].replace("<INSTALLPATH>", installpath))
        print(installer["Scope"] + " " + " ".join(arguments))
    require(scopes == {"machine", "user"}, "an installer for each scope, got %s" % scopes)


main()
