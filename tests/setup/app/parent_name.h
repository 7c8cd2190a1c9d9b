// What the test helper programs record of who started them.
#pragma once
#include <windows.h>
#include <tlhelp32.h>

// The file name of the process that started this one ("?" when it has ended).
inline void ParentName(char* name) {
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
