// The timer's two folders on Win32: the folder of "Quib.exe" and the data folder.
#include <windows.h>

#include "folders.h"
#include "late_calls.h"
#include "platform.h"
#include "text.h"
#include "wide.h"

namespace {

// The UTF-8 that a path of MAX_PATH units may take.
constexpr uint32_t PathBytes = 3 * MAX_PATH;

// The folder part of path, up to and including its last backslash (empty without one),
// when it fits a folder field; otherwise empty.
void CopyFolderOf(const char* path, char* folder) {
  uint32_t cut = 0;
  for (uint32_t i = 0; path[i]; ++i)
    if (path[i] == '\\') cut = i + 1;
  if (cut >= PathWidth) cut = 0;
  for (uint32_t i = 0; i < cut; ++i) folder[i] = path[i];
  folder[cut] = 0;
}

bool FileNamedQuib(const wchar_t* path) {
  int length = lstrlenW(path);
  return length >= 8 && (length == 8 || path[length - 9] == L'\\') &&
         lstrcmpiW(path + length - 8, L"Quib.exe") == 0;
}

void FindProgramFolder() {
  wchar_t path[MAX_PATH];
  char utf8[PathBytes];
  gFolders.Program[0] = 0;
  DWORD own = GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A program file of another name (a test program) keeps its files beside itself.
  if (own > 0 && own < MAX_PATH && !FileNamedQuib(path)) {
    Narrow(path, utf8, PathBytes);
    CopyFolderOf(utf8, gFolders.Program);
    return;
  }
  wchar_t* name = nullptr;
  DWORD found = SearchPathW(nullptr, L"Quib.exe", nullptr, MAX_PATH, path, &name);
  if (found > 0 && found < MAX_PATH) {
    Narrow(path, utf8, PathBytes);
    CopyFolderOf(utf8, gFolders.Program);
  }
}

bool UsesPerUserFolder() {
  const char* folder = gFolders.Program;
  const wchar_t drive[4] = {static_cast<uint8_t>(folder[0]), static_cast<uint8_t>(folder[1]),
                            static_cast<uint8_t>(folder[2]), 0};  // "C:\", as the folder starts
  if (GetDriveTypeW(drive) == DRIVE_REMOVABLE) return false;
  char marker[PathWidth + 16];
  CopyText(gFolders.Program, marker);
  AppendText(marker, "DefSet.txt");
  PlatformFile file = PlatformOpenFile(marker, FileReadShared);
  if (!file) return false;
  PlatformCloseFile(file);
  return true;
}

void UsePerUserFolder() {
  char folder[PathWidth];
  if (!CallGetSpecialFolderPath(nullptr, folder, PathWidth - 16, CSIDL_APPDATA, TRUE)) return;
  for (const char* part : {"\\Vostrane", "\\Quib"}) {
    AppendText(folder, part);
    CreateDirectoryW(Wide(folder), nullptr);
  }
  AppendText(folder, "\\");
  CopyText(folder, gFolders.Data);
}

}  // namespace

void LocateFolders() {
  FindProgramFolder();
  CopyText(gFolders.Program, gFolders.Data);
  if (UsesPerUserFolder()) UsePerUserFolder();
}
