#include <windows.h>

#include "folders.h"
#include "late_calls.h"
#include "options.h"
#include "text.h"

void OpenReadMe() {
  char path[PathWidth];
  CopyText(gFolders.Program, path);
  AppendText(path, "ReadMe.htm");
  (void)CallShellExecute(nullptr, nullptr, path, nullptr, nullptr, SW_SHOWNORMAL);
}
