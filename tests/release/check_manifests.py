#!/usr/bin/env python3
"""Checks the release folder that tools/release.sh writes and prints the command lines its
installer manifest's switches make, for the end-to-end test to run.

check_manifests.py RELEASE_DIR README URL LOGPATH INSTALLPATH
prints "product NAME", "entry DISPLAYNAME|PUBLISHER|VERSION" and, for each installer,
"SCOPE ARGUMENTS" with winget's order of switches: silent, log, custom, install location.

The three manifests of one package version (version, defaultLocale, installer) are held to
winget's manifest schema 1.6.0: every required field there, every field of a known name,
and each value of the type, length, pattern or choice the schema gives it. YAML is read as
winget reads it, so an unquoted 1.220 is the number 1.22, not the version text.
"""
import hashlib
import os
import re
import sys
import zipfile

import yaml

MANIFEST_VERSION = "1.6.0"


def fail(what):
    sys.exit("check_manifests: " + what)


# The forms of values. Each checker takes a value and returns what is wrong with it, or None.
def text(shortest=1, longest=None, pattern=None):
    def check(value):
        if not isinstance(value, str):
            return "a text, not %r" % (value,)
        if len(value) < shortest or (longest and len(value) > longest):
            return "%d to %s characters, got %d" % (shortest, longest or "any", len(value))
        if pattern and not re.fullmatch(pattern, value):
            return "of the form %s, got %r" % (pattern, value)
        return None
    return check


def choice(*values):
    return lambda value: None if value in values else "one of %s, got %r" % (values, value)


def number(lowest, highest, excluded=()):
    def check(value):
        if not isinstance(value, int) or isinstance(value, bool) or not lowest <= value <= highest or value in excluded:
            return "a whole number from %d to %d, not %s, got %r" % (lowest, highest, excluded, value)
        return None
    return check


def items(check_item, most, unique=True):
    def check(value):
        if not isinstance(value, list) or not 1 <= len(value) <= most:
            return "a list of 1 to %d entries, got %r" % (most, value)
        if unique and len({repr(v) for v in value}) != len(value):
            return "a list without repeats, got %r" % (value,)
        for index, item in enumerate(value):
            problem = check_item(item)
            if problem:
                return "entry %d: %s" % (index, problem)
        return None
    return check


def record(fields, required=()):
    def check(value):
        if not isinstance(value, dict):
            return "a mapping, got %r" % (value,)
        for name in required:
            if name not in value:
                return "the required field " + name
        for name, item in value.items():
            if name not in fields:
                return "no field %s (the schema has none of that name)" % name
            problem = fields[name](item)
            if problem:
                return "%s: %s" % (name, problem)
        return None
    return check


# A part of an identifier: 1 to 32 characters, none a space, a control character or one of
# the characters Windows refuses in file names; the identifier has 2 to 8 parts.
IDENTIFIER_PART = r'[^.\s\\/:*?"<>|\x01-\x1f]{1,32}'
IDENTIFIER = text(1, 128, IDENTIFIER_PART + r"(\." + IDENTIFIER_PART + r"){1,7}")
VERSION = text(1, 128, r'[^\\/:*?"<>|\x01-\x1f]+')
LOCALE = text(1, 20, r"([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*")
# A part of a manifest version: a number from 0 to 65535 written without leading zeros.
VERSION_PART = r"(0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])"
MANIFEST_VERSION_FORM = text(1, None, VERSION_PART + r"(\." + VERSION_PART + r"){2}")
URL = text(1, 2048, r"[Hh][Tt][Tt][Pp][Ss]?://.+")
SHA256 = text(64, 64, r"[A-Fa-f0-9]{64}")
SWITCH = text(1, 512)
PRODUCT_CODE = text(1, 255)
RESPONSES = ("packageInUse", "packageInUseByApplication", "installInProgress", "fileInUse",
             "missingDependency", "diskFull", "insufficientMemory", "invalidParameter", "noNetwork",
             "contactSupport", "rebootRequiredToFinish", "rebootRequiredForInstall", "rebootInitiated",
             "cancelledByUser", "alreadyInstalled", "downgrade", "blockedByPolicy", "systemNotSupported",
             "custom")

COMMON = {"PackageIdentifier": IDENTIFIER, "PackageVersion": VERSION, "ManifestVersion": MANIFEST_VERSION_FORM}
VERSION_MANIFEST = record(dict(COMMON, DefaultLocale=LOCALE, ManifestType=choice("version")),
                          ("PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType", "ManifestVersion"))
LOCALE_MANIFEST = record(
    dict(COMMON, PackageLocale=LOCALE, Publisher=text(2, 256), PackageName=text(2, 256), License=text(3, 512),
         ShortDescription=text(3, 256), PublisherUrl=URL, PackageUrl=URL, LicenseUrl=URL,
         Copyright=text(3, 512), Description=text(3, 10000), ManifestType=choice("defaultLocale")),
    ("PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher", "PackageName", "License",
     "ShortDescription", "ManifestType", "ManifestVersion"))
SWITCHES = record({"Silent": SWITCH, "SilentWithProgress": SWITCH, "Interactive": SWITCH, "InstallLocation": SWITCH,
                   "Log": SWITCH, "Upgrade": SWITCH, "Custom": text(1, 2048)})
INSTALLER_FIELDS = {
    "InstallerType": choice("msix", "msi", "appx", "exe", "zip", "inno", "nullsoft", "wix", "burn", "pwa", "portable"),
    "NestedInstallerType": choice("msix", "msi", "appx", "exe", "inno", "nullsoft", "wix", "burn", "portable"),
    "NestedInstallerFiles": items(record({"RelativeFilePath": text(1, 512), "PortableCommandAlias": text(1, 40)},
                                         ("RelativeFilePath",)), 1024, unique=False),
    "Scope": choice("user", "machine"),
    "InstallModes": items(choice("interactive", "silent", "silentWithProgress"), 3),
    "InstallerSwitches": SWITCHES,
    "ExpectedReturnCodes": items(record({"InstallerReturnCode": number(-2147483648, 4294967295, (0,)),
                                         "ReturnResponse": choice(*RESPONSES), "ReturnResponseUrl": URL}), 128,
                                 unique=False),
    "UpgradeBehavior": choice("install", "uninstallPrevious", "deny"),
    "ProductCode": PRODUCT_CODE,
    "AppsAndFeaturesEntries": items(record({"DisplayName": text(1, 256), "Publisher": text(1, 256),
                                            "DisplayVersion": text(1, 128), "ProductCode": PRODUCT_CODE,
                                            "UpgradeCode": PRODUCT_CODE}), 128),
    "ElevationRequirement": choice("elevationRequired", "elevationProhibited", "elevatesSelf"),
}
INSTALLER = record(dict(INSTALLER_FIELDS, Architecture=choice("x86", "x64", "arm", "arm64", "neutral"),
                        InstallerUrl=URL, InstallerSha256=SHA256),
                   ("Architecture", "InstallerUrl", "InstallerSha256"))
INSTALLER_MANIFEST = record(dict(COMMON, **INSTALLER_FIELDS, Installers=items(INSTALLER, 1024, unique=False),
                                 ManifestType=choice("installer")),
                            ("PackageIdentifier", "PackageVersion", "Installers", "ManifestType", "ManifestVersion"))


def load(folder, name, form):
    path = os.path.join(folder, name)
    if not os.path.isfile(path):
        fail("no manifest %s (found %s)" % (name, sorted(os.listdir(folder))))
    manifest = yaml.safe_load(open(path, encoding="utf-8"))
    problem = form(manifest)
    if problem:
        fail("%s: expected %s" % (name, problem))
    return manifest


def readme_codes(readme):
    """The exit codes of README's table: rows "| 2, 3 | ... |"."""
    codes = set()
    for line in open(readme, encoding="utf-8"):
        match = re.match(r"^\| ([0-9][0-9, ]*) \|", line)
        if match:
            codes.update(int(c) for c in match.group(1).split(","))
    return codes


def check_manifests(folder):
    """The three manifests, each of its form, all of one package version and manifest version."""
    names = sorted(os.listdir(folder))
    installers = [n for n in names if n.endswith(".installer.yaml")]
    if len(installers) != 1 or len(names) != 3:
        fail("expected the three manifests of one package in winget/, found %s" % names)
    identifier = installers[0][:-len(".installer.yaml")]
    version = load(folder, identifier + ".yaml", VERSION_MANIFEST)
    locale = load(folder, "%s.locale.%s.yaml" % (identifier, version["DefaultLocale"]), LOCALE_MANIFEST)
    installer = load(folder, identifier + ".installer.yaml", INSTALLER_MANIFEST)
    for manifest in (version, locale, installer):
        if (manifest["PackageIdentifier"], manifest["PackageVersion"], manifest["ManifestVersion"]) != \
                (identifier, version["PackageVersion"], MANIFEST_VERSION):
            fail("expected every manifest of %s %s in manifest version %s, got %s" % (
                identifier, version["PackageVersion"], MANIFEST_VERSION, manifest))
    if locale["PackageLocale"] != version["DefaultLocale"]:
        fail("expected the default locale's manifest to be of the locale %s" % version["DefaultLocale"])
    return locale, installer


def main():
    release, readme, url, logpath, installpath = sys.argv[1:6]
    locale, manifest = check_manifests(os.path.join(release, "winget"))
    version = manifest["PackageVersion"]
    zip_name = "%s-%s.zip" % (locale["PackageName"], version)
    data = open(os.path.join(release, zip_name), "rb").read()
    digest = hashlib.sha256(data).hexdigest()
    recorded = open(os.path.join(release, zip_name + ".sha256")).read().split()
    if recorded != [digest, zip_name]:
        fail("expected the .sha256 file to hold the zip's hash and name, got %s" % recorded)
    members = sorted(zipfile.ZipFile(os.path.join(release, zip_name)).namelist())
    if members != ["Licence.txt", "Quib.INA", "Setup.exe"]:
        fail("expected the zip to hold Setup.exe, Quib.INA and the licence, got %s" % members)

    if (manifest["InstallerType"], manifest["NestedInstallerType"], manifest["NestedInstallerFiles"]) != \
            ("zip", "exe", [{"RelativeFilePath": "Setup.exe"}]):
        fail("expected a zip holding the exe installer Setup.exe")
    switches = manifest["InstallerSwitches"]
    if switches.get("Silent") != "/S" or switches.get("SilentWithProgress") != "/S":
        fail("expected the silent switch /S")
    if "<INSTALLPATH>" not in switches.get("InstallLocation", "") or "<LOGPATH>" not in switches.get("Log", ""):
        fail("expected an install-location switch with <INSTALLPATH> and a log switch with <LOGPATH>")
    codes = {entry["InstallerReturnCode"] for entry in manifest["ExpectedReturnCodes"]}
    if codes != readme_codes(readme) - {0}:
        fail("expected the return codes of README's table, got %s against %s" % (
            sorted(codes), sorted(readme_codes(readme))))
    product = manifest["ProductCode"]
    entries = manifest["AppsAndFeaturesEntries"]
    if len(entries) != 1 or entries[0]["ProductCode"] != product or entries[0]["Publisher"] != locale["Publisher"]:
        fail("expected one list entry of the product code and the publisher, got %s" % entries)
    print("product " + product)
    print("entry %s|%s|%s" % (entries[0]["DisplayName"], entries[0]["Publisher"], entries[0]["DisplayVersion"]))

    scopes = set()
    for installer in manifest["Installers"]:
        if installer["InstallerSha256"] != digest.upper():
            fail("expected the installer's hash to be the zip's")
        if installer["InstallerUrl"] != url + "/" + zip_name:
            fail("expected the InstallerUrl %s/%s, got %s" % (url, zip_name, installer["InstallerUrl"]))
        scopes.add(installer["Scope"])
        arguments = [switches["Silent"], switches["Log"].replace("<LOGPATH>", logpath)]
        custom = installer.get("InstallerSwitches", {}).get("Custom")
        if custom:
            arguments.append(custom)
        arguments.append(switches["InstallLocation"].replace("<INSTALLPATH>", installpath))
        print(installer["Scope"] + " " + " ".join(arguments))
    if scopes != {"machine", "user"}:
        fail("expected an installer for each scope, got %s" % scopes)


main()
