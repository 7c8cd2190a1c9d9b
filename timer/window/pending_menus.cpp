// TEMPORARY until the context menu, quick-set and tray are merged: no menu opens, no tray
// icon is made (minimising goes to the task bar). The left click only acknowledges a
// waiting time-up. Not a finished behaviour.
#include "count.h"
#include "other_areas.h"
#include "resource.h"

void OnRightButtonUp(HWND) {}
void OnLeftButtonUp(HWND window) {
  if (TimeUpPending) PostMessageA(window, WM_COMMAND, Command::StartStop, 0);
}
bool UpdateTrayIcon(HWND, DWORD, const char*) { return false; }
bool MinimiseToTray(HWND) { return false; }
void OnTrayNotify(HWND, WPARAM, LPARAM) {}
