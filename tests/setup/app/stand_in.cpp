// A small program that the tests package in place of the timer: it records that it ran,
// with its arguments and the program that started it, in the per-user data folder that a
// DefSet.txt beside it chooses (the application data folder, "Vostrane", its own name), or
// else beside itself. It writes one line "path|arguments|parent" in UTF-8.
#include <windows.h>
#include "parent_name.h"
#include <shlobj.h>
#include <cstdio>
#include <cwchar>

namespace {

void WriteUtf8(FILE* file, const wchar_t* text) {
  char bytes[4 * MAX_PATH] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
  std::fputs(bytes, file);
}

// The command line after the program's path and the blanks behind it.
const wchar_t* Arguments() {
  const wchar_t* line = GetCommandLineW();
  bool quoted = false;
  for (; *line && (quoted || (*line != L' ' && *line != L'\t')); ++line)
    if (*line == L'"') quoted = !quoted;
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  wchar_t self[MAX_PATH];
  if (!GetModuleFileNameW(nullptr, self, MAX_PATH)) return 1;
  wchar_t folder[MAX_PATH];
  std::wcscpy(folder, self);
  wchar_t* slash = std::wcsrchr(folder, L'\\');
  if (!slash) return 1;
  slash[1] = 0;
  wchar_t name[MAX_PATH];
  std::wcscpy(name, std::wcsrchr(self, L'\\') + 1);
  if (wchar_t* dot = std::wcsrchr(name, L'.')) *dot = 0;

  wchar_t marker[MAX_PATH];
  std::swprintf(marker, MAX_PATH, L"%lsDefSet.txt", folder);
  wchar_t data[MAX_PATH];
  if (GetFileAttributesW(marker) != INVALID_FILE_ATTRIBUTES) {
    wchar_t appData[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData))) return 1;
    std::swprintf(data, MAX_PATH, L"%ls\\Vostrane", appData);
    CreateDirectoryW(data, nullptr);
    std::swprintf(data, MAX_PATH, L"%ls\\Vostrane\\%ls", appData, name);
    CreateDirectoryW(data, nullptr);
    std::wcscat(data, L"\\");
  } else {
    std::wcscpy(data, folder);
  }
  std::wcscat(data, L"started.txt");
  FILE* file = _wfopen(data, L"a");
  if (!file) return 1;
  char parent[MAX_PATH];
  ParentName(parent);
  WriteUtf8(file, self);
  std::fputs("|", file);
  WriteUtf8(file, Arguments());
  std::fprintf(file, "|%s\n", parent);
  std::fclose(file);
  return 0;
}
