// The main window's context menu (right click, the M key, the tray icon).
#pragma once
#include <windows.h>

// The menu tree for the current state; the caller destroys it.
HMENU BuildContextMenu();
// WM_RBUTTONUP: builds the menu, shows it at the pointer and destroys it.
void OnRightButtonUp(HWND window);
