// The timer's two folders, each ending in a backslash (set by LocateFolders at start-up).
// When no per-user data folder is in use, both hold the same folder.
#pragma once

#include "settings.h"

struct FolderState {
  char Program[PathWidth];  // the folder of the program file
  char Data[PathWidth];     // the folder of the settings and strings files
};
extern FolderState gFolders;

// Sets gFolders.Program (the folder of "Quib.exe") and gFolders.Data (the program folder, or
// the per-user folder "...\Vostrane\Quib\" when "DefSet.txt" lies beside the program
// on a drive that is not removable). The Win32 side is in timer/platform/.
void LocateFolders();
