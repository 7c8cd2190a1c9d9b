// The other kept counts brought back at start-up, each by a Quib.exe of its own.
#include "startup.h"

#include "settings.h"

namespace {

// How long one start may take to show its window before the next one starts.
constexpr DWORD WindowWait = 5000;

// Starts "Quib.exe /k=n" for each kept count, one after another: each has its window up,
// and so its place taken, before the next looks for a free one.
DWORD WINAPI KeptTimersThread(LPVOID parameter) {
  TimerSet kept = static_cast<TimerSet>(reinterpret_cast<UINT_PTR>(parameter));
  wchar_t program[PathWidth];
  DWORD length = GetModuleFileNameW(nullptr, program, PathWidth);
  if (length == 0 || length >= PathWidth) return 0;
  for (uint32_t number = 1; number <= MostTimers; ++number) {
    if (!(kept & TimerBit(number))) continue;
    wchar_t line[PathWidth + 16];
    wsprintfW(line, L"\"%s\" /k=%u", program, number);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) continue;
    (void)WaitForInputIdle(process.hProcess, WindowWait);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  return 0;
}

}  // namespace

void StartKeptTimers(TimerSet kept) {
  if (kept == 0) return;
  HANDLE thread = CreateThread(nullptr, 0, KeptTimersThread, reinterpret_cast<LPVOID>(UINT_PTR{kept}), 0, nullptr);
  if (thread) CloseHandle(thread);
}
