// What the main window calls in the other areas of the timer: the count thread and the
// alarm actions, the options sheet and About box, the context menu, quick-set and tray.
#pragma once
#include <windows.h>

#include <cstdint>

// Count thread and alarm actions.
void StartCountThread(HWND mainWindow);
void RunAlarmAction(const char* path);
void StopAlarmSound();

// Options sheet, About box, Windows version, ReadMe.
void OpenOptionsSheet(HWND owner);
void ShowAboutBox(HWND owner);
uint32_t DescribeWindowsVersion(char* buffer);
void OpenReadMe();

// Context menu, left click and tray icon.
void OnRightButtonUp(HWND window);
void OnLeftButtonUp(HWND window);
bool UpdateTrayIcon(HWND window, DWORD operation, const char* tip);
bool MinimiseToTray(HWND window);
void OnTrayNotify(HWND window, WPARAM wParam, LPARAM lParam);
