// The main window procedure: hands each message to its handler and runs the commands
// that the buttons, menus, keys and worker threads send as WM_COMMAND.
#include "main_window.h"

#include "accessible_display.h"
#include "count.h"
#include "display.h"
#include "dpi.h"
#include "alarm.h"
#include "context_menu.h"
#include "count_thread.h"
#include "kept_count.h"
#include "options.h"
#include "platform.h"
#include "power.h"
#include "quick_set.h"
#include "resource.h"
#include "settings.h"
#include "shared.h"
#include "taskbar.h"
#include "text.h"
#include "time_text.h"
#include "timers.h"
#include "tray.h"
#include "version.h"
#include "window_text.h"

MainWindowState gWindow{nullptr, nullptr, nullptr, nullptr, 0, 0, {WindowNormal}};

namespace {

// Set once the program has saved and asked to quit, so that the close request, the
// destroy that may follow and the end of the session save only once.
bool QuitRequested = false;
// Set while the user closes the window by hand (the close box, Alt+F4, the taskbar's
// Close): a close request then ends the count on purpose if it stands at its set time.
bool ClosingByHand = false;
// The user ends this count on purpose (Exit, or closing it by hand at its set time): it
// leaves no kept count behind. Any other end (a close request from another program, the
// end of the session) keeps it, to come back at the next start.
bool EndingOnPurpose = false;

constexpr uint32_t FrequencyByResolution[] = {500, 500, 50, 5, 1};

struct WindowSize {
  int width;
  int height;
};
constexpr WindowSize Sizes[] = {{165, 120}, {480, 320}, {800, 600}};

// Close, destroy and the end of the session: save, take the tray icon away, quit.
void OnEnd(HWND window) {
  if (QuitRequested) return;
  QuitRequested = true;
  SaveSettings();
  if (EndingOnPurpose) ForgetCount();
  else KeepCount();
  // The session may end with this message: the files are on the disk before it returns.
  PlatformFinishDataFiles();
  UpdateTrayIcon(window, NIM_DELETE, QUIB_TITLE);
  PostQuitMessage(0);
}

void OnSystemCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  if (wParam == static_cast<WPARAM>(Command::StartStop) || wParam == static_cast<WPARAM>(Command::Reset)) {
    PostMessageW(window, WM_COMMAND, wParam, 0);
    return;
  }
  // The default handling of SC_CLOSE sends the close request before it returns.
  ClosingByHand = (wParam & 0xFFF0) == SC_CLOSE;
  DefWindowProcW(window, WM_SYSCOMMAND, wParam, lParam);
  ClosingByHand = false;
}

// A close request: closed by hand, a count stopped at its set time (a pending time-up is
// kept as its answer leaves it, so it counts as such) is ended on purpose.
void OnClose(HWND window) {
  bool atSetTime = !gCount.Running && (gCount.TimeUpPending || ElapsedTime() == 0);
  if (ClosingByHand && atSetTime) EndingOnPurpose = true;
  OnEnd(window);
}

void OnExit(HWND window) {
  EndingOnPurpose = true;
  DestroyWindow(window);
}

void OnStartStop() {
  if (gCount.Running) StopCount();
  else if (gCount.TimeUpPending) AcknowledgeTimeUp();
  else StartCount();
}

void OnOptions(HWND window) {
  if (gOptions.SheetOpen) return;
  OpenOptionsSheet(window, gWindow.Tooltips);
  WakeCountThread();  // the sheet may have changed the pace of the display
  if (gCount.Running) ApplyButtonVisibility(window);
  ApplyOnTop(window, gSettings.OnTopTimer);
  SetItemUtf8(window, Command::Reverse, DirectionCaption());
}

void OnAbout(HWND window) {
  if (gOptions.AboutOpen) return;
  ShowAboutBox(window, gWindow.Tooltips);
}

void OnToggleHideButtons(HWND window) {
  gSettings.HideButtons = gSettings.HideButtons ? 0 : 1;
  if (gCount.Running) ApplyButtonVisibility(window);
}

void OnToggleOnTop(HWND window) {
  gSettings.OnTopTimer = gSettings.OnTopTimer ? 0 : 1;
  ApplyOnTop(window, gSettings.OnTopTimer);
}

void OnToggleTransparent(HWND window) {
  if (gSettings.Transparent == 0) {
    ApplyTransparency(window, gSettings.Opacity);
    gSettings.Transparent = 1;
  } else {
    SetWindowLongW(window, GWL_EXSTYLE, 0);
    gSettings.Transparent = 0;
  }
}

void OnToggleFullScreen(HWND window) {
  if (gWindow.FullScreen == 0) {
    ShowWindow(window, SW_RESTORE);
    gWindow.FullScreen = 1;
    ShowWindow(window, SW_MAXIMIZE);
    ApplyOnTop(window, 1);
  } else {
    gWindow.FullScreen = 0;
    ShowWindow(window, SW_RESTORE);
    ApplyOnTop(window, gSettings.OnTopTimer);
  }
}

// A stopped count shows the set time again in the new form.
void ShowSetTimeAgain(HWND window) {
  if (gCount.Running) return;
  SelectTime();
  gCount.Start = 0;
  InvalidateRect(window, nullptr, FALSE);
}

void OnSetResolution(HWND window, int id) {
  uint32_t resolution = static_cast<uint32_t>(id - Command::SetResolutionFirst);
  gSettings.Resolution = resolution;
  ShowSetTimeAgain(window);
  if (gSettings.AutoFrequency) gSettings.UpdateFrequency = FrequencyByResolution[resolution];
  WakeCountThread();
}

void OnSetDaysDisplay(HWND window, int id) {
  gSettings.DaysDisplay = static_cast<uint32_t>(id - Command::SetDaysDisplayFirst);
  ShowSetTimeAgain(window);
}

void OnSelectPreset(int id) {
  gSettings.TimeSelector = static_cast<uint32_t>(id - Command::SelectPresetFirst);
  SetTime();
}

void OnSetSize(HWND window, int id) {
  const WindowSize& size = Sizes[id - Command::SetSizeSmall];
  ShowWindow(window, SW_SHOWNORMAL);
  SetWindowPos(window, nullptr, 0, 0, ScalePixels(window, size.width), ScalePixels(window, size.height),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A time-up, told outside the window: on the taskbar button and, when the window was not
// in front at the time-up, in the tray icon's balloon.
void OnTellTimeUp(HWND window, bool awaitsAnswer) {
  FlashForTimeUp(window, awaitsAnswer);
  ShowCountOnTaskbar(window);
  if (gAlarm.OutOfSight) ShowTimeUpBalloon(window, awaitsAnswer);
}

bool InRange(int id, int first, int last) { return id >= first && id <= last; }

// The commands after which the count is kept: every start, stop, reset, reverse, sync and
// time selection, and the options (which may select a time or clear "Remember Times").
bool ChangesTheCount(int id) {
  switch (id) {
    case Command::StartStop:
    case Command::Reset:
    case Command::Options:
    case Command::Reverse:
      return true;
  }
  return InRange(id, Command::SyncFirst, Command::SyncLast) ||
         InRange(id, Command::SetResolutionFirst, Command::SetResolutionLast) ||
         InRange(id, Command::SelectPresetFirst, Command::SelectPresetLast) ||
         InRange(id, Command::SetDaysDisplayFirst, Command::SetDaysDisplayLast);
}

void RunCommand(HWND window, int id) {
  switch (id) {
    case Command::StartStop: OnStartStop(); return;
    case Command::Reset: ResetCount(); return;
    case Command::Options: OnOptions(window); return;
    case Command::Help: OpenReadMe(); return;
    case Command::About: OnAbout(window); return;
    case Command::Reverse: ReverseCount(); return;
    case Command::ToggleHideButtons: OnToggleHideButtons(window); return;
    case Command::ToggleFullScreen: OnToggleFullScreen(window); return;
    case Command::ToggleOnTop: OnToggleOnTop(window); return;
    case Command::ToggleMute: gSettings.Mute = gSettings.Mute ? 0 : 1; return;
    case Command::TerminateSound: StopAlarmSound(); return;
    case Command::ToggleTransparent: OnToggleTransparent(window); return;
    case Command::Exit: OnExit(window); return;
    case Command::DoAlarmAction: RunHandedAlarmAction(window); return;
    case Command::TellTimeUp: OnTellTimeUp(window, true); return;
    case Command::TellPassingTimeUp: OnTellTimeUp(window, false); return;
  }
  if (InRange(id, Command::SyncFirst, Command::SyncLast)) SyncToClock();
  else if (InRange(id, Command::SetResolutionFirst, Command::SetResolutionLast)) OnSetResolution(window, id);
  else if (InRange(id, Command::SelectPresetFirst, Command::SelectPresetLast)) OnSelectPreset(id);
  else if (InRange(id, Command::SetDaysDisplayFirst, Command::SetDaysDisplayLast)) OnSetDaysDisplay(window, id);
  else if (InRange(id, Command::SetSizeSmall, Command::SetSizeLarge)) OnSetSize(window, id);
  else if (InRange(id, Command::SelectLanguageFirst, Command::SelectLanguageLast))
    SelectLanguage(static_cast<uint32_t>(id - Command::SelectLanguageFirst));
}

// A change of a system setting: the display follows high contrast turned on or off.
void OnSettingChange(HWND window, WPARAM action) {
  if (action == SPI_SETHIGHCONTRAST) ApplyHighContrast(window, SystemHighContrast());
}

// The window came to the front (or left it).
void OnActivate(HWND window, WPARAM state) {
  if (LOWORD(state) != WA_INACTIVE) EndBalloonWhenSeen(window);
}

// The progress timer: the taskbar button follows a running count down.
void OnTimer(HWND window, WPARAM id) {
  if (id == ProgressTimer) ShowCountOnTaskbar(window);
}

// The window goes: screen readers' hold on it is let go, then the run ends as on a close.
void OnDestroy(HWND window) {
  ReleaseAccessibleDisplay(window);
  OnEnd(window);
}

}  // namespace

void TimerName(char* name) {
  CopyText(MainWindowTitle, name);
  AppendTimerLabel(name);
}

void SetTimerTitle(HWND window, const char* text) {
  char title[TimeTextCapacity + TimerNameCapacity];
  CopyText(text, title);
  AppendTimerLabel(title);
  SetWindowUtf8(window, title);
}

void OnCommand(HWND window, int id) {
  RunCommand(window, id);
  if (!ChangesTheCount(id)) return;
  KeepCount();
  ShowCountOnTaskbar(window);
  EndBalloonWhenAnswered(window);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsTaskbarCreated(message)) {
    OnTaskbarCreated(window);
    return 0;
  }
  if (IsTaskbarButtonCreated(message)) {
    OnTaskbarButtonCreated(window);
    return 0;
  }
  switch (message) {
    case WM_CREATE: OnCreate(window); return 0;
    case WM_CLOSE: OnClose(window); return 0;
    case WM_DESTROY: OnDestroy(window); return 0;
    case WM_QUERYENDSESSION: OnEnd(window); return TRUE;
    case WM_ENDSESSION: if (wParam) OnEnd(window); return 0;
    case WM_SIZE: OnSize(window, wParam); return 0;
    case WM_PAINT: PaintDisplay(window); return 0;
    case WM_COMMAND: OnCommand(window, LOWORD(wParam)); return 0;
    case WM_SYSCOMMAND: OnSystemCommand(window, wParam, lParam); return 0;
    case WM_LBUTTONUP: OnLeftButtonUp(window); return 0;
    case WM_RBUTTONUP: OnRightButtonUp(window); return 0;
    case TrayNotify: OnTrayNotify(window, wParam, lParam); return 0;
    case TimeTextChangedMessage: InvalidateChangedTime(window); return 0;
    case WM_DPICHANGED: OnDpiChanged(window, lParam); return 0;
    case WM_GETOBJECT: return OnGetObject(window, wParam, lParam);
    case WM_SETTINGCHANGE: OnSettingChange(window, wParam); return 0;
    case WM_SYSCOLORCHANGE: ApplyHighContrast(window, SystemHighContrast()); return 0;
    case WM_TIMER: OnTimer(window, wParam); return 0;
    case WM_POWERBROADCAST: OnPowerBroadcast(window, wParam); return TRUE;
    case WM_TIMECHANGE: OnTimeChange(); return 0;
    case WM_ACTIVATE: OnActivate(window, wParam); break;
    case WM_GETMINMAXINFO:
      if (!gWindow.FullScreen) break;
      FullScreenLimits(reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
