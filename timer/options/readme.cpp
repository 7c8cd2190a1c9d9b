/*
 * Opens the ReadMe by its full path; no separator is added, so gFolders.Program has to end in one.
 */
#include <windows.h>

#include "folders.h"
#include "late_calls.h"
#include "options.h"
#include "text.h"

void OpenReadMe() {
  char path[PathWidth];
  CopyText(gFolders.Program, path);
  AppendText(path, "ReadMe.htm");
  (void)CallShellExecute(nullptr, path, SW_SHOWNORMAL);
}
