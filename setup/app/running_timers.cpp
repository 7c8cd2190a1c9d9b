#include <windows.h>
#include "running_timers.h"
#include "bounded_text.h"
#include "folders.h"
#include "common/timer_window.h"
#include "common/wide.h"

namespace {

// How long Setup waits for the timers it asked to close, in all. A timer writes its
// settings and its count and ends within a second; one that has not ended by then is
// treated as a program that holds its file.
constexpr DWORD TimerCloseWaitMilliseconds = 15000;
// The most timers Setup closes at once; more would be left running (their files in use).
constexpr uint32_t MaxTimers = MAXIMUM_WAIT_OBJECTS;

// Whether process runs programFile (any spelling of it: letter case, short names).
bool Runs(HANDLE process, const char* programFile) {
  wchar_t image[MAX_PATH];
  DWORD units = MAX_PATH;
  char path[PathSize];
  return QueryFullProcessImageNameW(process, 0, image, &units) && Narrow(image, path, PathSize) &&
         IsWithinFolder(path, programFile);
}

}  // namespace

uint32_t RunningTimers(const char* programFile, bool action) {
  HANDLE processes[MaxTimers];
  uint32_t count = 0;
  // One main window per timer; its other windows (the time-up window, the options sheet,
  // its boxes) end with it.
  for (HWND window = nullptr;
       count < MaxTimers && (window = FindWindowExW(nullptr, window, TimerWindowClass, nullptr));) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, id);
    if (!process) continue;
    if (!Runs(process, programFile)) {
      CloseHandle(process);
      continue;
    }
    // Posted, not sent: a timer that does not answer cannot hold Setup.
    if (action == CloseTimers) PostMessageW(window, WM_CLOSE, 0, 0);
    processes[count++] = process;
  }
  if (action == CloseTimers && count) (void)WaitForMultipleObjects(count, processes, TRUE, TimerCloseWaitMilliseconds);
  for (uint32_t i = 0; i < count; ++i) CloseHandle(processes[i]);
  return count;
}
