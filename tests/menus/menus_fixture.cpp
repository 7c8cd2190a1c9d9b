#include "menus_fixture.h"

#include <cstdio>
#include <vector>

#include "alarm.h"
#include "builtin_strings.h"
#include "count.h"
#include "dpi.h"
#include "interface_strings.h"
#include "main_window.h"
#include "settings.h"
#include "startup.h"
#include "time_text.h"

namespace {

std::function<bool()> Watch;
DWORD WatchDeadline = 0;
bool Watched = false;

// Closes what a failed watch left open, so that the test goes on to report it.
void CloseModalWindows() {
  EndMenu();
  if (HWND dialog = FindOwnWindow("#32770")) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

void CALLBACK WatchTimer(HWND, UINT, UINT_PTR id, DWORD) {
  if (Watched) return;
  if (Watch && Watch()) {
    Watched = true;
    KillTimer(nullptr, id);
  } else if (GetTickCount() - WatchDeadline < 0x80000000u) {
    KillTimer(nullptr, id);
    CloseModalWindows();
  }
}

struct FindRequest {
  const char* className;
  HWND found;
};

BOOL CALLBACK FindInThread(HWND window, LPARAM parameter) {
  auto* request = reinterpret_cast<FindRequest*>(parameter);
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  if (lstrcmpA(name, request->className) == 0 && IsWindowVisible(window)) {
    request->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

void ResetTimerState() {
  ApplyDefaults();
  StringsReader reader{};
  ReadStringsBytes(&reader, BuiltInStringsBytes, BuiltInStringsLength);
  Settings.TransparencySupported = 1;
  Running = 0;
  TimeUpPending = 0;
  CountStart = 0;
  CountOffset = 0;
  WindowState = WindowNormal;
  FullScreen = 0;
  SoundWindow = nullptr;
  SelectTime();
}

HWND TimerWindow() {
  static HWND window = nullptr;
  if (window && IsWindow(window)) return window;
  ResetTimerState();
  Instance = GetModuleHandleA(nullptr);
  RegisterMainWindowClass();
  window = CreateMainWindow();
  MainWindow = window;
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  PumpMessages();
  return window;
}

HWND RestoredTimerWindow() {
  HWND window = TimerWindow();
  ResetTimerState();
  ShowWindow(window, SW_RESTORE);
  PumpMessages();
  return window;
}

void PumpMessages(DWORD ms) {
  DWORD start = GetTickCount();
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
  run();
  PumpMessages(20);
  KillTimer(nullptr, timer);
  Watch = nullptr;
  return Watched;
}

HWND FindOwnWindow(const char* className) {
  FindRequest request{className, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), FindInThread, reinterpret_cast<LPARAM>(&request));
  return request.found;
}

void SaveScreenshot(const RECT& area, const std::string& name) {
  // Only the part on the screen: a copy reaching beyond it comes back black.
  RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, rect{};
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
  GdiFlush();
  DWORD rowBytes = (width * 3 + 3) & ~3u;
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;
  header.bfOffBits = sizeof header + sizeof info.bmiHeader;
  header.bfSize = header.bfOffBits + rowBytes * height;
  std::string path = name + "_" + std::to_string(WindowDpi(nullptr)) + "dpi.bmp";
  if (FILE* file = fopen(path.c_str(), "wb")) {
    fwrite(&header, sizeof header, 1, file);
    fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, file);
    fwrite(bits, rowBytes, height, file);
    fclose(file);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screenDc);
}
