// The package builder behind quibpack: a small description file in, a package data file
// out, refusing whatever the format cannot carry or Setup would refuse.
//
// The description has one field a line, "field=value"; blank lines and lines starting
// with '#' are ignored:
//   name=Quib               program name (a plain name)
//   purpose=...             purpose text (optional)
//   version=1.220           major digit, '.', three digits
//   licence=Licence.txt     licence text file (optional; line breaks become CR LF)
//   key=QUIB                package key
//   log=Quib                uninstall log name (at most 8 characters)
//   flags=norunchoice,oftenrunning   (optional)
//   sizekb=120              disk space shown (optional; default the bodies' size)
//   file=path               up to 15; stored under the file's own name
//   run=...  runparams=...  what uninstall starts (optional)
//   regroot=HKCU  regkey=Software\...  regvalue=...   registry value uninstall removes
// Relative paths are taken from the description file's folder.
#pragma once
#include <cstdint>
#include "setup/format/memory_file.h"
#include "setup/format/package.h"

// The description's fields; bit (1 << field) of GivenFields tells that one was given.
constexpr uint32_t FieldName = 0, FieldPurpose = 1, FieldVersion = 2, FieldLicence = 3,
                   FieldKey = 4, FieldLog = 5, FieldFlags = 6, FieldSizeKb = 7, FieldFile = 8,
                   FieldRun = 9, FieldRunParameters = 10, FieldRegistryRoot = 11,
                   FieldRegistryKey = 12, FieldRegistryValue = 13;

struct PackageDescription {
  uint32_t GivenFields;  // one bit per field, to refuse a field given twice
  char ProgramName[600];
  char Purpose[600];
  char Version[600];
  char LicencePath[600];
  char Key[600];
  char LogName[600];
  uint32_t Flags;
  uint32_t SizeKb;
  uint32_t FileCount;
  char FilePaths[15][600];
  char Run[600];
  char RunParameters[600];
  char RegistryRoot[600];
  char RegistryKey[600];
  char RegistryValue[600];
};

// Parses text, a whole description; baseFolder (empty, or ending in a slash or
// backslash) is put before relative paths. On a refusal message (600 bytes) says why.
bool ParsePackageDescription(const char* text, const char* baseFolder,
                             PackageDescription* description, char* message);

// Reads the licence and the files and writes the package into out, sealed with its
// marker and CRC (setup/format/package_integrity.h).
bool BuildPackage(const PackageDescription& description, MemoryFile* out, char* message);

// The folder part of path, up to and including its last slash or backslash.
void FolderOfPath(const char* path, char* folder);
