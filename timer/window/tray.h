// The notification-area (tray) icon: minimising into it, its tip and its mouse messages.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <cstdint>

constexpr uint32_t TrayTipLength = 127;   // UTF-16 units of a tip; the rest is cut
// The tray record in its 936-byte form (the size of its 32-bit build).
constexpr DWORD TrayRecordSize = NOTIFYICONDATAW_V2_SIZE;

// Fills the tray record of window with the small icon and the tip cut to 127 units, at a
// whole character.
void FillTrayRecord(NOTIFYICONDATAW& record, HWND window, const char* tip);
// Shell_NotifyIcon with operation NIM_ADD, NIM_MODIFY or NIM_DELETE; true on success.
bool UpdateTrayIcon(HWND window, DWORD operation, const char* tip);
// The SIZE_MINIMIZED step with MinimiseToTray set: adds the icon and hides the window.
// When the icon cannot be added the window stays on the task bar and this returns false.
bool MinimiseToTray(HWND window);
// TrayNotify messages: wParam the icon id, lParam the mouse message.
void OnTrayNotify(HWND window, WPARAM wParam, LPARAM lParam);

// The tip the icon shows now: gTimeText.Text while the count runs, else the name and version.
void CurrentTrayTip(char* tip, uint32_t size);

// True for the shell's registered "TaskbarCreated" message, sent when the task bar starts
// (again); OnTaskbarCreated then adds the icon again if the window is in the tray.
// RegisterTaskbarCreated, called with the window class, learns that message's number.
void RegisterTaskbarCreated();
bool IsTaskbarCreated(UINT message);
void OnTaskbarCreated(HWND window);
