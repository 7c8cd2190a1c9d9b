// Registered in a test prefix as the program that opens web addresses, .htm files and
// the "runas" verb of programs: it appends its command line and the program that started
// it to C:\witness.txt (in UTF-8), so a test reads back what Setup asked the shell to open.
#include <windows.h>
#include "parent_name.h"
#include <cstdio>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const wchar_t* arguments = GetCommandLineW();
  bool quoted = false;
  for (; *arguments && (quoted || (*arguments != L' ' && *arguments != L'\t')); ++arguments)
    if (*arguments == L'"') quoted = !quoted;
  while (*arguments == L' ' || *arguments == L'\t') ++arguments;
  static char text[32768];
  WideCharToMultiByte(CP_UTF8, 0, arguments, -1, text, sizeof text, nullptr, nullptr);
  FILE* file = std::fopen("C:\\witness.txt", "a");
  if (!file) return 1;
  char parent[MAX_PATH];
  ParentName(parent);
  std::fprintf(file, "%s|%s\n", text, parent);
  std::fclose(file);
  return 0;
}
