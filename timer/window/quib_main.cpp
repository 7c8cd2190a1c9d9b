// The timer program: start-up, then the message loop until the window closes.
#include <windows.h>

#include "startup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  HWND window = StartUp();
  if (window) RunMessageLoop(window);
  ExitProcess(0);
}
