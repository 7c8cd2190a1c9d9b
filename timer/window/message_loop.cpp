// The message loop and its keys: single keys that work whenever the main window (or
// one of its buttons) has the focus.
#include "main_window.h"
#include "resource.h"
#include "startup.h"

KeyAction KeyCommand(WPARAM virtualKey, bool controlDown) {
  switch (virtualKey) {
    case VK_F1: return {WM_COMMAND, Command::Help};
    case 'S':
    case VK_ESCAPE: return {WM_COMMAND, Command::StartStop};
    case 'R': return {WM_COMMAND, Command::Reset};
    case 'O': return {WM_COMMAND, Command::Options};
    case 'M': return {WM_RBUTTONUP, 0};
    case 'Q': return {WM_LBUTTONUP, 0};
    case 'V':
      if (!controlDown) return {WM_COMMAND, Command::Reverse};
      break;
  }
  return {0, 0};
}

void HandleLoopMessage(HWND window, MSG& message) {
  if (message.message == WM_KEYDOWN) {
    bool controlDown = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    KeyAction action = KeyCommand(message.wParam, controlDown);
    if (action.message) PostMessageW(window, action.message, static_cast<WPARAM>(action.command), 0);
    // Tab, the arrows, Space and Enter move between and press the buttons; other keys go.
    else IsDialogMessageW(window, &message);
    return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void RunMessageLoop(HWND window) {
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message{};
  // A failed fetch (-1) is taken like any other message; only the quit message ends it.
  while (GetMessageW(&message, nullptr, 0, 0) != 0) HandleLoopMessage(window, message);
}
