// The tray icon. Its tip shows the running time (or the program's name and version when
// the count is stopped) and is brought up to date by every mouse message over the icon.
#include "tray.h"

#include "text.h"
#include "count.h"
#include "settings.h"
#include "shared.h"
#include "time_text.h"
#include "resource.h"
#include "version.h"
#include "late_calls.h"
#include "main_window.h"
#include "platform.h"
#include "utf8.h"

namespace {

constexpr UINT TrayIconId = 0;
constexpr const char* IdleTip = QUIB_TITLE;

static_assert(sizeof(void*) != 4 || TrayRecordSize == 936, "the 32-bit tray record is 936 bytes");

}  // namespace

void CurrentTrayTip(char* tip, uint32_t size) {
  if (gCount.Running) ReadSharedText(tip, gTimeText.Text, size);
  else CopyText(IdleTip, tip);
}

void FillTrayRecord(NOTIFYICONDATAW& record, HWND window, const char* tip) {
  ZeroMemory(&record, sizeof record);
  record.cbSize = TrayRecordSize;
  record.hWnd = window;
  record.uID = TrayIconId;
  record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  record.uCallbackMessage = TrayNotify;
  record.hIcon = gWindow.SmallIcon;
  Utf8ToUtf16(tip, record.szTip, TrayTipLength + 1);
}

bool UpdateTrayIcon(HWND window, DWORD operation, const char* tip) {
  NOTIFYICONDATAW record;
  FillTrayRecord(record, window, tip);
  return CallShellNotifyIcon(operation, &record) != FALSE;
}

bool MinimiseToTray(HWND window) {
  // The window hides only once the icon is there, so that it can always be found again.
  if (!UpdateTrayIcon(window, NIM_ADD, IdleTip)) return false;
  ShowWindow(window, SW_HIDE);
  gWindow.State = WindowInTray;
  return true;
}

void OnTrayNotify(HWND window, WPARAM wParam, LPARAM lParam) {
  if (wParam != TrayIconId) return;
  char tip[64];
  CurrentTrayTip(tip, sizeof tip);
  (void)UpdateTrayIcon(window, NIM_MODIFY, tip);
  switch (static_cast<UINT>(lParam)) {
    case WM_LBUTTONDBLCLK:
      gWindow.State = WindowNormal;
      (void)UpdateTrayIcon(window, NIM_DELETE, IdleTip);
      ShowWindow(window, SW_RESTORE);
      SetForegroundWindow(window);
      break;
    case WM_RBUTTONDOWN:
      PostMessageW(window, WM_RBUTTONUP, 0, 0);  // opens the context menu
      break;
  }
}

void RegisterTaskbarCreated() { gWindow.TaskbarCreated = RegisterWindowMessageW(L"TaskbarCreated"); }

bool IsTaskbarCreated(UINT message) { return message != 0 && message == gWindow.TaskbarCreated; }

void OnTaskbarCreated(HWND window) {
  if (gWindow.State != WindowInTray) return;
  char tip[64];
  CurrentTrayTip(tip, sizeof tip);
  (void)UpdateTrayIcon(window, NIM_ADD, tip);
}
