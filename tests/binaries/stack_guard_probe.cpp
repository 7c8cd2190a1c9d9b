// Built and started as a shipped program is (its entry point, its stack protection), this
// shows that the stack canary holds there: started without arguments it starts itself
// twice to read their canaries, which must be made (not the built-in value) and differ from
// run to run, and once to overrun a stack buffer, which must end that copy with
// STATUS_STACK_BUFFER_OVERRUN before the overrun function returns.
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <cwchar>

extern "C" uintptr_t __stack_chk_guard;

namespace {

constexpr DWORD StackBufferOverrun = 0xC0000409;
constexpr uintptr_t BuiltInGuard = static_cast<uintptr_t>(0x2B992DDFA232ull);
constexpr DWORD OverrunReturned = 3;

// How far the overrun writes; read at run time, so that the compiler cannot see it coming.
volatile size_t OverrunBytes = 64;

void Say(const char* text) {
  DWORD written;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(strlen(text)), &written, nullptr);
}

// Writes count bytes into a 16-byte buffer; with more than 16 it runs over the canary.
__attribute__((noinline)) void Fill(size_t count) {
  char buffer[16];
  for (size_t i = 0; i < count; ++i) buffer[i] = 'x';
  __asm__ volatile("" : : "r"(buffer) : "memory");
}

// Starts this program with the argument and returns its exit code (0 when it cannot start).
DWORD RunSelf(const wchar_t* argument) {
  wchar_t path[MAX_PATH], line[MAX_PATH + 32];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  swprintf(line, MAX_PATH + 32, L"\"%ls\" %ls", path, argument);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  if (!CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) return 0;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return code;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR arguments, int) {
  if (wcscmp(arguments, L"guard") == 0) return static_cast<int>(__stack_chk_guard);
  if (wcscmp(arguments, L"overrun") == 0) {
    Fill(OverrunBytes);
    return OverrunReturned;
  }
  DWORD first = RunSelf(L"guard"), second = RunSelf(L"guard"), overrun = RunSelf(L"overrun");
  char report[200];
  snprintf(report, sizeof report, "canaries 0x%08lX and 0x%08lX; an overrun ends with 0x%08lX\n",
           static_cast<unsigned long>(first), static_cast<unsigned long>(second), static_cast<unsigned long>(overrun));
  Say(report);
  bool made = first != static_cast<DWORD>(BuiltInGuard) && first != 0 && second != first;
  if (!made) Say("FAIL: expected each start to make a canary of its own\n");
  if (overrun != StackBufferOverrun) Say("FAIL: expected the overrun to end the program with 0xC0000409\n");
  return made && overrun == StackBufferOverrun ? 0 : 1;
}
