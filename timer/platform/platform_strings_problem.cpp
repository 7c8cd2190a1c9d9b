// A strings file that cannot be used is said in a message box; the program goes on.
#include <windows.h>

#include "platform.h"
#include "wide.h"

void PlatformStringsProblem(const char* message) {
  MessageBoxW(nullptr, WideText<1024>(message), L"Quib.exe", MB_OK | MB_ICONWARNING);
}
