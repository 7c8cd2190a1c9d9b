// The main window's context menu (right click, the M key, the tray icon).
#pragma once
#include <windows.h>

#include <cstdint>

// The menu tree for the current state; the caller destroys it.
HMENU BuildContextMenu();
// WM_RBUTTONUP: builds the menu, shows it at the pointer and destroys it.
void OnRightButtonUp(HWND window);
// The language sub-menu's entry index: 0 English, the built-in strings; n the n-th
// "Strings.<locale name>.txt" beside the program. Its strings take effect at once
// (SwitchLanguage).
void SelectLanguage(uint32_t index);
