// What the main window calls in the other areas of the timer: the count thread and the
// alarm actions, the options sheet and About box, the context menu, quick-set and tray.
#pragma once
#include <windows.h>

#include <cstdint>

// Count thread and alarm actions.
#include "alarm.h"
#include "count_thread.h"

// Options sheet, About box, Windows version, ReadMe.
#include "options.h"

// Context menu, left click and tray icon.
void OnRightButtonUp(HWND window);
void OnLeftButtonUp(HWND window);
bool UpdateTrayIcon(HWND window, DWORD operation, const char* tip);
bool MinimiseToTray(HWND window);
void OnTrayNotify(HWND window, WPARAM wParam, LPARAM lParam);
