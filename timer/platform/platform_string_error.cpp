// The timer's one fatal error: no usable strings file.
#include <windows.h>

#include "platform.h"

void PlatformStringFileError() {
  MessageBoxA(nullptr, "String File Error!", "Quib.exe", MB_OK);
  ExitProcess(1);
}
