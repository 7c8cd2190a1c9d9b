// The uninstall logs in the catalog folder, as Setup reads and writes them: their bytes are
// the format's (ANSI, setup/format/uninstall_log.h); what Setup holds of them is UTF-8.
#pragma once
#include <cstdint>
#include "catalog_file.h"
#include "setup/format/package.h"
#include "setup/format/uninstall_log.h"

// The path of the log of logName (ANSI, as the package and the catalog hold it) in the
// catalog folder, followed by suffix, into out (600 bytes).
bool LogPathOf(const HeldCatalog& catalog, const char* logName, const char* suffix, char* out);

// A result of ReadLogFile besides the reader's: the file cannot be opened.
constexpr uint32_t LogNotOpened = 100;

// Reads the log at path and turns its texts into UTF-8: the program name, the install
// folder (from its whole UTF-8 form when the log carries one), the file names (a name
// that cannot be turned whole is emptied, and so passed over), what runs at uninstall and
// the registry value (left out when they cannot). Returns LogOk, a reader's result or
// LogNotOpened.
uint32_t ReadLogFile(const char* path, UninstallLog* log);

// The log of an install of package (as read, ANSI) into folder (UTF-8, ending in a
// backslash): the folder in the ANSI code page, and whole in UTF-8 behind it unless it is
// plain ASCII.
void PrepareLogOfInstall(const PackageInfo& package, const char* folder, UninstallLog* log);
