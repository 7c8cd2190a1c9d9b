// The uninstall entry in Windows' list of installed programs, and the deletions that
// the last uninstall leaves for the next restart.
#pragma once
#include <cstdint>

// Writes the entry of the package being installed, in the local machine's hive with
// administrator rights and in the current user's without; false when the key or a value
// could not be written. Its uninstall command starts State.SetupCopyFile, which must be set.
bool WriteUninstallEntry();
// Deletes the entry from the hive that WriteUninstallEntry would choose.
void DeleteUninstallEntry(const char* programName);
// Schedules file and then folder for deletion at the next restart.
void DeleteAtRestart(const char* file, const char* folder);
// Cancels a deletion at restart still pending for file or folder (an uninstall of the
// last package before a reinstall, without a restart between them).
void CancelDeleteAtRestart(const char* file, const char* folder);
