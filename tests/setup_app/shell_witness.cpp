// Registered in a test prefix as the program that opens web addresses, .htm files and
// the "runas" verb of programs: it appends its command line and the program that started it to C:\witness.txt, so a test
// reads back what Setup asked the shell to open.
#include <windows.h>
#include <tlhelp32.h>
#include <cstdio>

// The file name of the process that started this one ("?" when it has ended).
void ParentName(char* name) {
  lstrcpyA(name, "?");
  DWORD self = GetCurrentProcessId(), parent = 0;
  HANDLE list = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (list == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(list, &entry); more; more = Process32Next(list, &entry))
    if (entry.th32ProcessID == self) parent = entry.th32ParentProcessID;
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(list, &entry); more && parent; more = Process32Next(list, &entry))
    if (entry.th32ProcessID == parent) lstrcpynA(name, entry.szExeFile, MAX_PATH);
  CloseHandle(list);
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
  FILE* file = std::fopen("C:\\witness.txt", "a");
  if (!file) return 1;
  char parent[MAX_PATH];
  ParentName(parent);
  std::fprintf(file, "%s|%s\n", arguments, parent);
  std::fclose(file);
  return 0;
}
