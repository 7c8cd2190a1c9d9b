// The uninstall entry in Windows' list of installed programs: in the local machine's hive
// for a machine-wide install, in the current user's for an install for that user only.
#pragma once
#include "setup_session.h"
#include "setup/format/package.h"

// Writes the entry of package, installed into installFolder (ending in a backslash) with
// its programFile; its uninstall command starts setupCopy, Setup's copy in the catalog
// folder. False when the key or a value could not be written.
bool WriteUninstallEntry(const SetupSession& session, const PackageInfo& package, const char* installFolder,
                         const char* programFile, const char* setupCopy);
// Deletes the entry from the hive that WriteUninstallEntry would choose.
void DeleteUninstallEntry(const SetupSession& session, const char* programName);
