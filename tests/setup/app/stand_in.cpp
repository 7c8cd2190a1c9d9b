// A small program that the tests package in place of the timer: it records that it ran,
// with its arguments and the program that started it, in the per-user data folder that a DefSet.txt beside it chooses
// (the application data folder, "Vostrane", its own name), or else beside itself.
#include <windows.h>
#include "parent_name.h"
#include <shlobj.h>
#include <cstdio>
#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
  char self[MAX_PATH];
  if (!GetModuleFileNameA(nullptr, self, MAX_PATH)) return 1;
  char folder[MAX_PATH];
  std::strcpy(folder, self);
  char* slash = std::strrchr(folder, '\\');
  if (!slash) return 1;
  slash[1] = 0;
  char name[MAX_PATH];
  std::strcpy(name, std::strrchr(self, '\\') + 1);
  if (char* dot = std::strrchr(name, '.')) *dot = 0;

  char marker[MAX_PATH];
  std::snprintf(marker, sizeof marker, "%sDefSet.txt", folder);
  char data[MAX_PATH];
  if (GetFileAttributesA(marker) != INVALID_FILE_ATTRIBUTES) {
    char appData[MAX_PATH];
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, appData))) return 1;
    std::snprintf(data, sizeof data, "%s\\Vostrane", appData);
    CreateDirectoryA(data, nullptr);
    std::snprintf(data, sizeof data, "%s\\Vostrane\\%s", appData, name);
    CreateDirectoryA(data, nullptr);
    std::strcat(data, "\\");
  } else {
    std::strcpy(data, folder);
  }
  std::strcat(data, "started.txt");
  FILE* file = std::fopen(data, "a");
  if (!file) return 1;
  char parent[MAX_PATH];
  ParentName(parent);
  std::fprintf(file, "%s|%s|%s\n", self, arguments, parent);
  std::fclose(file);
  return 0;
}
