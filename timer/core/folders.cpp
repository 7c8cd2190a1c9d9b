/*
 * Holds the one FolderState from which file paths are built.
 */
#include "folders.h"

FolderState Folders;
