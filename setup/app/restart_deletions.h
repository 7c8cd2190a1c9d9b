// The deletions that the last uninstall leaves for the next restart of Windows: Setup's
// copy and the catalog folder, which the running Setup cannot remove itself.
#pragma once

// Schedules file and then folder for deletion at the next restart. (Setup calls the wide
// functions, which the 9x family lacks, so it runs on the NT family only.)
void DeleteAtRestart(const char* file, const char* folder);
// Cancels a deletion at restart still pending for file or folder (an uninstall of the
// last package before a reinstall, without a restart between them).
void CancelDeleteAtRestart(const char* file, const char* folder);
