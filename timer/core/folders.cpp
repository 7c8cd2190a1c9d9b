#include "folders.h"

char ProgramFolder[FolderCapacity];
char DataFolder[FolderCapacity];
