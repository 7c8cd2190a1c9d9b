// The entry point of the shipped programs, in place of MinGW's start-up code (they are
// linked with -nostartfiles). msvcrt.dll sets itself up when it loads, and the programs
// need nothing else of that code: no arguments split into argv, no thread-local data, no
// runtime pseudo-relocations, no exit handlers. What the C++ language asks for stays: the
// constructors of program-wide objects run first, if any has one. The program's wWinMain
// gets what Windows gives a WinMain; its result is the process's exit code.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR arguments, int show);

// The linker's list of constructors: -1, the constructors, a terminating 0. Their order
// of registration is the reverse of their order of running, as in GCC's own start-up.
extern "C" void (*__CTOR_LIST__[])();

namespace {

void RunConstructors() {
  unsigned count = 0;
  while (__CTOR_LIST__[count + 1] != nullptr) ++count;
  while (count > 0) __CTOR_LIST__[count--]();
}

// The command line after the program's name (quoted or not) and the blanks behind it.
LPWSTR ArgumentsOf(LPWSTR line) {
  bool quoted = false;
  for (; *line != L'\0' && (quoted || (*line != L' ' && *line != L'\t')); ++line) {
    if (*line == L'"') quoted = !quoted;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

}  // namespace

extern "C" void WinMainCRTStartup() {
  RunConstructors();
  STARTUPINFOW startup;
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
  ExitProcess(static_cast<UINT>(wWinMain(GetModuleHandleW(nullptr), nullptr, ArgumentsOf(GetCommandLineW()), show)));
}
