// The Run File target of the lateness figures: the first thing it does is read the
// performance counter, which it appends as one line to "<its own path>.log".
#include <windows.h>

#include <cstdio>
#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  char path[MAX_PATH + 8];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::strcpy(path + length, ".log");
  HANDLE log = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log == INVALID_HANDLE_VALUE) return 1;
  char line[32];
  int size = std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(now.QuadPart));
  DWORD written = 0;
  WriteFile(log, line, static_cast<DWORD>(size), &written, nullptr);
  CloseHandle(log);
  return 0;
}
