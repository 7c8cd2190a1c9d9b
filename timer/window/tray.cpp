// The tray icon. Its tip shows the running time (or the program's name and version when
// the count is stopped) and is brought up to date by every mouse message over the icon.
#include "tray.h"

#include "alarm_kinds.h"

#include "text.h"
#include "utf8.h"
#include "count.h"
#include "settings.h"
#include "shared.h"
#include "time_text.h"
#include "resource.h"
#include "version.h"
#include "late_calls.h"
#include "main_window.h"
#include "platform.h"
#include "time_up_text.h"
#include "timers.h"

TrayState gTray{};

namespace {

// gTray.NotifyIcon, or Shell_NotifyIcon while none is put there.
bool NotifyTrayIcon(DWORD operation, NOTIFYICONDATAW* record) {
  NotifyIconCall call = gTray.NotifyIcon ? gTray.NotifyIcon : CallShellNotifyIcon;
  return call(operation, record) != FALSE;
}

}  // namespace

namespace {

constexpr const char* IdleTip = QUIB_TITLE;
constexpr UINT BalloonTimeout = 30000;  // ms; the longest Windows XP shows (later ones choose)

static_assert(sizeof(void*) != 4 || TrayRecordSize == 936, "the 32-bit tray record is 936 bytes");

}  // namespace

void CurrentTrayTip(char* tip, uint32_t size) {
  if (gCount.Running) ReadSharedText(tip, gTimeText.Text, size - TimerNameCapacity);
  else CopyText(IdleTip, tip);
  AppendTimerLabel(tip);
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
  bool done = NotifyTrayIcon(operation, &record);
  if (operation == NIM_DELETE) gTray.NoticeIcon = false;
  return done;
}

bool MinimiseToTray(HWND window) {
  // The window hides only once the icon is there, so that it can always be found again.
  // An icon added for a balloon stays, as the window's.
  if (gTray.NoticeIcon) gTray.NoticeIcon = false;
  else if (!UpdateTrayIcon(window, NIM_ADD, IdleTip)) return false;
  ShowWindow(window, SW_HIDE);
  gWindow.State = WindowInTray;
  return true;
}

namespace {

// Out of the tray (or from behind other windows) to the front: the time-up window first
// when one is open, since it disables its owner.
void BringToFront(HWND window) {
  if (gWindow.State == WindowInTray) {
    gWindow.State = WindowNormal;
    (void)UpdateTrayIcon(window, NIM_DELETE, IdleTip);
    ShowWindow(window, SW_RESTORE);
  } else if (IsIconic(window)) {
    ShowWindow(window, SW_RESTORE);
  }
  SetForegroundWindow(GetLastActivePopup(window));
}

void TakeAwayNoticeIcon(HWND window) {
  if (gTray.NoticeIcon) (void)UpdateTrayIcon(window, NIM_DELETE, IdleTip);
}

}  // namespace

void OnTrayNotify(HWND window, WPARAM wParam, LPARAM lParam) {
  if (wParam != TrayIconId) return;
  char tip[64];
  CurrentTrayTip(tip, sizeof tip);
  (void)UpdateTrayIcon(window, NIM_MODIFY, tip);
  switch (static_cast<UINT>(lParam)) {
    case WM_LBUTTONDBLCLK:
      if (gWindow.State != WindowInTray) TakeAwayNoticeIcon(window);
      BringToFront(window);
      break;
    case NIN_BALLOONUSERCLICK:
      BringToFront(window);
      break;
    case WM_RBUTTONDOWN:
      PostMessageW(window, WM_RBUTTONUP, 0, 0);  // opens the context menu
      break;
  }
}

bool WindowInFront(HWND window) {
  if (!IsWindowVisible(window) || IsIconic(window)) return false;
  HWND front = GetForegroundWindow();
  return front && GetAncestor(front, GA_ROOTOWNER) == window;
}

void ShowTimeUpBalloon(HWND window, bool awaitsAnswer) {
  char tip[64];
  CurrentTrayTip(tip, sizeof tip);
  NOTIFYICONDATAW record;
  FillTrayRecord(record, window, tip);
  char text[TimeUpTextCapacity];
  ComposeTimeUpText(text);
  // A balloon without text is not shown: an empty time-up text gives the program's name.
  char name[TimerNameCapacity];
  TimerName(name);
  Utf8ToUtf16(text[0] ? text : name, record.szInfo, ARRAYSIZE(record.szInfo));
  Utf8ToUtf16(name, record.szInfoTitle, ARRAYSIZE(record.szInfoTitle));
  bool sounds = AlarmKindOf(gSettings.AlarmAction).IsSound;
  record.dwInfoFlags = NIIF_INFO | (gSettings.Mute || sounds ? NIIF_NOSOUND : 0);
  record.uTimeout = BalloonTimeout;
  bool iconThere = gWindow.State == WindowInTray || gTray.NoticeIcon;
  record.uFlags = iconThere ? NIF_INFO : record.uFlags | NIF_INFO;
  if (NotifyTrayIcon(iconThere ? NIM_MODIFY : NIM_ADD, &record) && !iconThere) gTray.NoticeIcon = true;
  gTray.AwaitsAnswer = awaitsAnswer;
}

void EndBalloonWhenAnswered(HWND window) {
  if (gTray.AwaitsAnswer && !gCount.TimeUpPending) TakeAwayNoticeIcon(window);
}

void EndBalloonWhenSeen(HWND window) {
  if (!gTray.AwaitsAnswer) TakeAwayNoticeIcon(window);
}

void RegisterTaskbarCreated() { gWindow.TaskbarCreated = RegisterWindowMessageW(L"TaskbarCreated"); }

bool IsTaskbarCreated(UINT message) { return message != 0 && message == gWindow.TaskbarCreated; }

void OnTaskbarCreated(HWND window) {
  if (gWindow.State != WindowInTray && !gTray.NoticeIcon) return;
  char tip[64];
  CurrentTrayTip(tip, sizeof tip);
  (void)UpdateTrayIcon(window, NIM_ADD, tip);
}
