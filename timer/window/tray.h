// The notification-area (tray) icon: minimising into it, its tip, its mouse messages and
// the balloon that tells of a time-up while the window is not in front.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <cstdint>

using NotifyIconCall = BOOL (*)(DWORD operation, NOTIFYICONDATAW* data);

// The icon's state beyond gWindow.State (main thread only).
struct TrayState {
  // The icon is there for a time-up's balloon, not for a window in the tray: it goes once
  // the time-up is answered (AwaitsAnswer), or else once the window has come to the front.
  bool NoticeIcon;
  bool AwaitsAnswer;
  NotifyIconCall NotifyIcon;  // nullptr: Shell_NotifyIcon; tests put a recorder here
};
extern TrayState gTray;

constexpr UINT TrayIconId = 0;
constexpr uint32_t TrayTipLength = 127;   // UTF-16 units of a tip; the rest is cut
// The tray record in the form of Windows 2000 and later (with the balloon's fields).
constexpr DWORD TrayRecordSize = NOTIFYICONDATAW_V2_SIZE;

// Fills the tray record of window with the small icon and the tip (UTF-8) cut to 127 units.
void FillTrayRecord(NOTIFYICONDATAW& record, HWND window, const char* tip);
// Shell_NotifyIcon with operation NIM_ADD, NIM_MODIFY or NIM_DELETE; true on success.
bool UpdateTrayIcon(HWND window, DWORD operation, const char* tip);
// The SIZE_MINIMIZED step with MinimiseToTray set: adds the icon and hides the window.
// When the icon cannot be added the window stays on the task bar and this returns false.
bool MinimiseToTray(HWND window);
// TrayNotify messages: wParam the icon id, lParam the mouse message or the balloon's
// notification (a click on it brings the timer to the front).
void OnTrayNotify(HWND window, WPARAM wParam, LPARAM lParam);

// A time-up while the window is not in front: a balloon of the tray icon with the time-up
// text, the icon added for it when the window is not in the tray. awaitsAnswer: the count
// stopped and waits for the user. It makes no sound of its own while Mute is on or the
// alarm action sounds.
void ShowTimeUpBalloon(HWND window, bool awaitsAnswer);
// After a command: an icon added for a balloon goes once no time-up awaits an answer.
void EndBalloonWhenAnswered(HWND window);
// The window came to the front: an icon added for a balloon that awaits no answer goes.
void EndBalloonWhenSeen(HWND window);
// True when the window, or a window it owns (the time-up window), is in front: shown,
// not minimised and the foreground window.
bool WindowInFront(HWND window);

// The tip the icon shows now: gTimeText.Text while the count runs, else the name and
// version; for a timer but the first followed by its number ("4:35 #2"). size is at
// least TimerNameCapacity more than the time text.
void CurrentTrayTip(char* tip, uint32_t size);

// True for the shell's registered "TaskbarCreated" message, sent when the task bar starts
// (again); OnTaskbarCreated then adds the icon again if the window is in the tray.
// RegisterTaskbarCreated, called with the window class, learns that message's number.
void RegisterTaskbarCreated();
bool IsTaskbarCreated(UINT message);
void OnTaskbarCreated(HWND window);
