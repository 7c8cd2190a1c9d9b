#include "window_test_support.h"

#include "main_window.h"
#include "startup.h"

uint32_t TestTick = 1000000;
uint32_t PlatformTick() { return TestTick; }

namespace {
// Keys become commands as in the program's message loop.
void LoopStep(MSG& message) { HandleLoopMessage(gWindow.Main, message); }
}  // namespace

void Pump(int ms) { PumpFor(static_cast<DWORD>(ms), LoopStep); }

void RunCommand(HWND window, int id) {
  SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
  Pump();
}

void SetClientSize(HWND window, int width, int height) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    int w = (outer.right - outer.left) + width - client.right;
    int h = (outer.bottom - outer.top) + height - client.bottom;
    SetWindowPos(window, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(10);
    GetClientRect(window, &client);
    if (client.right == width && client.bottom == height) return;
  }
}

std::string WindowText(HWND window) {
  char text[300] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}
