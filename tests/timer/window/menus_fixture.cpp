#include "menus_fixture.h"

#include <cstdio>
#include <vector>

#include "alarm.h"
#include "count.h"
#include "dpi.h"
#include "folders.h"
#include "interface_strings.h"
#include "main_window.h"
#include "options.h"
#include "platform.h"
#include "settings.h"
#include "startup.h"
#include "text.h"
#include "time_text.h"

namespace {

std::function<bool()> Watch;
DWORD WatchDeadline = 0;
bool Watched = false;

// Closes what a failed watch left open, so that the test goes on to report it.
void CloseModalWindows() {
  EndMenu();
  if (HWND dialog = FindOwnWindow("#32770", false)) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

// Runs the watch until it succeeds; past the deadline it closes the modal windows on
// every tick until the modal code returns.
void CALLBACK WatchTimer(HWND, UINT, UINT_PTR id, DWORD) {
  if (Watched) return;
  // Unsigned subtraction survives the tick counter's wrap-around. 100 ms before the deadline it
  // gives 0xFFFFFF9C, so the watch still runs; from the deadline on it gives small values and the
  // closing starts.
  if (GetTickCount() - WatchDeadline < 0x80000000u) {
    CloseModalWindows();
  } else if (Watch && Watch()) {
    Watched = true;
    KillTimer(nullptr, id);
  }
}

}  // namespace

void ResetMenuTestState() {
  ResetTimerState();
  // A program folder without translations: the language sub-menu holds English alone.
  CopyText(gFolders.Data, gFolders.Program);
  AppendText(gFolders.Program, "program\\");
  CreateDirectoryA(gFolders.Program, nullptr);
  gSettings.TransparencySupported = 1;
  SelectTime();
}

HWND TimerWindow() {
  static HWND window = nullptr;
  if (window && IsWindow(window)) return window;
  ResetMenuTestState();
  gWindow.Instance = GetModuleHandleA(nullptr);
  RegisterMainWindowClass();
  window = CreateMainWindow();
  gWindow.Main = window;
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  PumpFor(50);
  return window;
}

HWND RestoredTimerWindow() {
  HWND window = TimerWindow();
  ResetMenuTestState();
  ShowWindow(window, SW_RESTORE);
  PumpFor(50);
  return window;
}

bool RunWhileWatching(const std::function<void()>& run, const std::function<bool()>& watch, DWORD timeoutMs) {
  Watch = watch;
  Watched = false;
  WatchDeadline = GetTickCount() + timeoutMs;
  // Without a window the requested id is ignored, so the returned one is needed to kill the timer.
  UINT_PTR timer = SetTimer(nullptr, 0, 20, WatchTimer);
  run();
  PumpFor(20);
  KillTimer(nullptr, timer);
  if (!Watched && GetTickCount() - WatchDeadline < 0x80000000u) printf("watch timed out\n");
  Watch = nullptr;
  return Watched;
}

HWND FindOwnWindow(const char* className, bool visibleOnly) {
  WindowQuery query;
  query.thread = GetCurrentThreadId();
  query.className = className;
  query.visibleOnly = visibleOnly;
  return FindTopWindow(query);
}

void SaveScreenshot(const RECT& area, const std::string& name) {
  (void)CaptureScreen(area).SaveBmp(name + "_" + std::to_string(WindowDpi(nullptr)) + "dpi.bmp");
}
