// The benchmark build's record of the timer's own moments (timer/timeup/bench_moment.h):
// each one appends "<tag> <performance counter>" to "<program path>.moments", read by
// bench_driver. The counter is read first, so the file work does not count.
#include "bench_moment.h"

#include <windows.h>

void BenchMoment(BenchMomentTag tag) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  char path[MAX_PATH + 16];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  lstrcpyA(path + length, ".moments");
  HANDLE log = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log == INVALID_HANDLE_VALUE) return;
  char line[40];
  int size = wsprintfA(line, "%c %I64d\r\n", static_cast<char>(tag), now.QuadPart);
  DWORD written = 0;
  (void)WriteFile(log, line, static_cast<DWORD>(size), &written, nullptr);
  CloseHandle(log);
}
