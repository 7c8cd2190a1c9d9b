// The other kept counts brought back at start-up, each by a Quib.exe of its own.
#include "startup.h"

#include "settings.h"

void StartKeptTimers(TimerSet kept) {
  if (kept == 0) return;
  wchar_t program[PathWidth];
  DWORD length = GetModuleFileNameW(nullptr, program, PathWidth);
  if (length == 0 || length >= PathWidth) return;
  for (uint32_t number = 1; number <= MostTimers; ++number) {
    if (!(kept & TimerBit(number))) continue;
    wchar_t line[PathWidth + 16];
    wsprintfW(line, L"\"%s\" /k=%u", program, number);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) continue;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}
