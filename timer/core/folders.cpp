/*
 * Defines the one shared copy of the folder paths, zeroed until filled.
 */
#include "folders.h"

FolderState gFolders;
