// Checks on the names and paths that packages, catalogs and uninstall logs carry, so
// that no outside name can lead the installer out of its folders.
#pragma once

// A file or folder name without any folder part: not empty, none of \ / : * ? " < > |
// and no control characters, not a device name (CON, NUL, COM1, LPT1, ... also with an
// extension) and not ending in a dot or a space (so neither "." nor "..").
bool IsPlainName(const char* name);

// A package key: exactly four characters, each a letter, a digit, "-" or "_".
bool IsPackageKey(const char* key);

// The name of Setup's catalog folder and of its catalog file "Plovane.UNA".
inline constexpr char CatalogFolderName[] = "Plovane";

// An uninstall log name: a plain name of at most 8 characters, other than the catalog's
// own name "Plovane" (its log would be the catalog file).
bool IsLogName(const char* name);

// A program name: a plain name other than the catalog folder's name "Plovane" (in any
// case), since the default install folder, the base folder and the program name, would
// then be the catalog folder.
bool IsProgramName(const char* name);

// Whether path is folder itself or lies inside it: the same text as folder (ASCII letters
// in either case), then the end or a backslash. Neither ends in a backslash.
bool IsFolderOrInside(const char* path, const char* folder);

// A folder path as the uninstall log stores it: a drive ("C:\") or a share
// ("\\server\share\") followed by plain names, each ending in a backslash.
bool IsAbsoluteFolderPath(const char* path);

// Whether two names are the same to Windows' file system (ASCII letters in either case).
bool SameNameIgnoringCase(const char* a, const char* b);
