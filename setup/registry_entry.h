// The uninstall entry in Windows' list of installed programs, and the deletions that
// the last uninstall leaves for the next restart.
#pragma once
#include <cstdint>

// Writes the entry of the package being installed; false when the key or a value could
// not be written.
bool WriteUninstallEntry();
void DeleteUninstallEntry(const char* programName);
// Schedules file and then folder for deletion at the next restart.
void DeleteAtRestart(const char* file, const char* folder);
// Cancels a deletion at restart still pending for file or folder (an uninstall of the
// last package before a reinstall, without a restart between them).
void CancelDeleteAtRestart(const char* file, const char* folder);
