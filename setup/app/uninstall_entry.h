// The uninstall entry in Windows' list of installed programs: in the local machine's hive
// for a machine-wide install, in the current user's for an install for that user only.
#pragma once
#include <cstdint>
#include "setup_session.h"

// What the entry of an install says (UTF-8 texts).
struct UninstallEntry {
  const char* ProgramName;     // also the name of the entry's key
  const char* Key;             // the package key the uninstall commands give
  const char* DisplayVersion;
  uint32_t SizeKb;
  const char* InstallFolder;   // ends in a backslash
  const char* ProgramFile;
  const char* SetupCopy;       // Setup's copy in the catalog folder, which the commands start
};

// Writes the entry; false when the key or a value could not be written.
bool WriteUninstallEntry(const SetupSession& session, const UninstallEntry& entry);
// Deletes the entry from the hive that WriteUninstallEntry would choose.
void DeleteUninstallEntry(const SetupSession& session, const char* programName);
