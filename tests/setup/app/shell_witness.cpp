// Registered in a test prefix as the program that opens web addresses, .htm files and
// the "runas" verb of programs: it appends its command line and the program that started
// it to C:\witness.txt, so a test reads back what Setup asked the shell to open.
#include <windows.h>
#include "parent_name.h"
#include <cstdio>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
  FILE* file = std::fopen("C:\\witness.txt", "a");
  if (!file) return 1;
  char parent[MAX_PATH];
  ParentName(parent);
  std::fprintf(file, "%s|%s\n", arguments, parent);
  std::fclose(file);
  return 0;
}
