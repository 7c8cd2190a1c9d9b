#include <windows.h>
#include <shellapi.h>

#include "folders.h"
#include "options.h"
#include "text.h"

void OpenReadMe() {
  char path[PathWidth];
  CopyText(Folders.Program, path);
  AppendText(path, "ReadMe.htm");
  (void)ShellExecuteA(nullptr, nullptr, path, nullptr, nullptr, SW_SHOWNORMAL);
}
