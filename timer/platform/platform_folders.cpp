// The timer's two folders on Win32: the folder of "Quib.exe" and the data folder.
#include <windows.h>

#include "folders.h"
#include "late_calls.h"
#include "platform.h"

namespace {

// The folder part of path, up to and including its last backslash (empty without one).
void CopyFolderOf(const char* path, char* folder) {
  int cut = 0;
  for (int i = 0; path[i]; ++i)
    if (path[i] == '\\') cut = i + 1;
  lstrcpynA(folder, path, cut + 1);
}

bool FileNamedQuib(const char* path) {
  int length = lstrlenA(path);
  return length >= 8 && (length == 8 || path[length - 9] == '\\') &&
         lstrcmpiA(path + length - 8, "Quib.exe") == 0;
}

void FindProgramFolder() {
  char path[MAX_PATH];
  char* name = nullptr;
  gFolders.Program[0] = 0;
  DWORD own = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A program file of another name (a test program) keeps its files beside itself.
  if (own > 0 && own < MAX_PATH && !FileNamedQuib(path)) {
    CopyFolderOf(path, gFolders.Program);
    return;
  }
  DWORD found = SearchPathA(nullptr, "Quib.exe", nullptr, MAX_PATH, path, &name);
  if (found > 0 && found < MAX_PATH) CopyFolderOf(path, gFolders.Program);
}

bool UsesPerUserFolder() {
  char drive[4];
  lstrcpynA(drive, gFolders.Program, sizeof drive);
  if (GetDriveTypeA(drive) == DRIVE_REMOVABLE) return false;
  char marker[PathWidth + 16];
  lstrcpynA(marker, gFolders.Program, PathWidth);
  lstrcatA(marker, "DefSet.txt");
  PlatformFile file = PlatformOpenFile(marker, FileReadShared);
  if (!file) return false;
  PlatformCloseFile(file);
  return true;
}

void UsePerUserFolder() {
  char folder[MAX_PATH + 32];
  if (!CallGetSpecialFolderPath(nullptr, folder, CSIDL_APPDATA, TRUE)) return;
  lstrcatA(folder, "\\Vostrane");
  CreateDirectoryA(folder, nullptr);
  lstrcatA(folder, "\\Quib");
  CreateDirectoryA(folder, nullptr);
  lstrcatA(folder, "\\");
  lstrcpynA(gFolders.Data, folder, PathWidth);
}

}  // namespace

void LocateFolders() {
  FindProgramFolder();
  lstrcpynA(gFolders.Data, gFolders.Program, PathWidth);
  if (UsesPerUserFolder()) UsePerUserFolder();
}
