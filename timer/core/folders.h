// The timer's two folders, each ending in a backslash (set by start-up's LocateFolders).
// When no per-user data folder is in use, both hold the same folder.
#pragma once

#include "settings.h"

struct FolderState {
  char Program[PathWidth];  // the folder of the program file
  char Data[PathWidth];     // the folder of the settings and strings files
};
extern FolderState Folders;
