// The timer's one fatal error: no usable strings file.
#include <windows.h>

#include "platform.h"

void PlatformStringFileError() {
  MessageBoxW(nullptr, L"String File Error!", L"Quib.exe", MB_OK);
  ExitProcess(1);
}
