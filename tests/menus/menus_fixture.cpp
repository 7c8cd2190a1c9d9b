/*
 * Drives the timer's real main window from a test, on a single thread. Menus and dialogs block
 * that thread in their own message loops, so a thread timer, which those loops dispatch, calls the
 * test's watch from inside them. The watch, its deadline and its result are shared between the
 * timer callback and the function that starts it, so only one watch can run at a time. The state
 * is reset before the window is first created and again whenever a test asks for it restored.
 */
#include "menus_fixture.h"

#include <cstdio>
#include <vector>

#include "alarm.h"
#include "builtin_strings.h"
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
#include "bmp_file.h"

namespace {

std::function<bool()> Watch;
DWORD WatchDeadline = 0;
bool Watched = false;

// Closes what a failed watch left open, so that the test goes on to report it.
void CloseModalWindows() {
  EndMenu();
  // Posted, not sent, so that the timer callback returns first and the dialog closes from its own
  // loop. Hidden dialogs are closed too.
  if (HWND dialog = FindOwnWindow("#32770", false)) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

// Runs the watch until it succeeds; past the deadline it closes the modal windows on
// every tick until the modal code returns.
void CALLBACK WatchTimer(HWND, UINT, UINT_PTR id, DWORD) {
  if (Watched) return;
  // The unsigned difference is small once the deadline has passed and huge before it: 10 ms early
  // it is FFFFFFF6. This also holds when the tick count wraps to 0.
  if (GetTickCount() - WatchDeadline < 0x80000000u) {
    CloseModalWindows();
  } else if (Watch && Watch()) {
    Watched = true;
    KillTimer(nullptr, id);
  }
}

struct FindRequest {
  const char* className;
  bool visibleOnly;
  HWND found;
};

BOOL CALLBACK FindInThread(HWND window, LPARAM parameter) {
  auto* request = reinterpret_cast<FindRequest*>(parameter);
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  if (lstrcmpA(name, request->className) == 0 && (!request->visibleOnly || IsWindowVisible(window))) {
    request->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

void ResetTimerState() {
  // The defaults write and read "Strings.txt" in the data folder: the prefix's own temporary
  // folder, so that runs side by side never share the file.
  if (Folders.Data[0] == 0) {
    GetTempPathA(PathWidth, Folders.Data);
    CopyText(Folders.Data, Folders.Program);
  }
  ApplyDefaults();
  StringsReader reader{};
  // Read after the defaults, so that the built-in strings replace those the defaults took from the
  // file.
  ReadStringsBytes(&reader, BuiltInStringsBytes, BuiltInStringsLength);
  Settings.TransparencySupported = 1;
  Count.Running = 0;
  Count.TimeUpPending = 0;
  Count.Start = 0;
  Count.Offset = 0;
  Window.State = WindowNormal;
  Window.FullScreen = 0;
  Alarm.SoundWindow = nullptr;
  SelectTime();
}

HWND TimerWindow() {
  static HWND window = nullptr;
  // A window that a test destroyed fails IsWindow, and a new one is created from a fresh state.
  if (window && IsWindow(window)) return window;
  ResetTimerState();
  Window.Instance = GetModuleHandleA(nullptr);
  RegisterMainWindowClass();
  window = CreateMainWindow();
  Window.Main = window;
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  PumpMessages();
  return window;
}

HWND RestoredTimerWindow() {
  HWND window = TimerWindow();
  // Reset before the restore, so that the messages it causes already meet the normal state.
  ResetTimerState();
  ShowWindow(window, SW_RESTORE);
  PumpMessages();
  return window;
}

void PumpMessages(DWORD ms) {
  DWORD start = GetTickCount();
  // Runs at least one round even for 0 ms, then keeps waiting for new messages until the time is
  // over, also when the queue is empty.
  do {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(5);
  } while (GetTickCount() - start < ms);
}

bool RunWhileWatching(const std::function<void()>& run, const std::function<bool()>& watch, DWORD timeoutMs) {
  Watch = watch;
  Watched = false;
  WatchDeadline = GetTickCount() + timeoutMs;
  UINT_PTR timer = SetTimer(nullptr, 0, 20, WatchTimer);
  // Blocks for as long as the modal code is open; the timer set above calls the watch meanwhile.
  // The short pumping afterwards gives the watch another chance when run returns quickly.
  run();
  PumpMessages(20);
  KillTimer(nullptr, timer);
  if (!Watched && GetTickCount() - WatchDeadline < 0x80000000u) printf("watch timed out\n");
  // Drops the test's function, whose captured variables may end with the test.
  Watch = nullptr;
  return Watched;
}

HWND FindOwnWindow(const char* className, bool visibleOnly) {
  FindRequest request{className, visibleOnly, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), FindInThread, reinterpret_cast<LPARAM>(&request));
  return request.found;
}

void SaveScreenshot(const RECT& area, const std::string& name) {
  // Only the part on the screen: a copy reaching beyond it comes back black.
  RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, rect{};
  // An area wholly off the screen leaves no file. One from -10 to 100 across is cut to a width of
  // 100.
  if (!IntersectRect(&rect, &area, &screen)) return;
  int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return;
  HDC screenDc = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screenDc);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file stores it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screenDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screenDc, rect.left, rect.top, SRCCOPY);
  // GDI may batch its drawing, so the copy has to be finished before the bits are read directly.
  GdiFlush();
  std::string path = name + "_" + std::to_string(WindowDpi(nullptr)) + "dpi.bmp";
  (void)WriteBmpFile(path.c_str(), info.bmiHeader, bits);
  // A bitmap still selected into a device context cannot be deleted, so the old one goes back
  // first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screenDc);
}
