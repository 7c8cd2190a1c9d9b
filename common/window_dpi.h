// The DPI of a window, for pixel figures given at 96 DPI. GetDpiForWindow and
// GetSystemMetricsForDpi exist from Windows 10 on; they are looked up at run time so that
// the programs still start on Windows 7, where the device context's LOGPIXELSY gives the
// system-wide DPI instead. Header-only, so that every library can use it without a link
// dependency.
#pragma once
#include <windows.h>

template <typename Function>
Function LateUser32Function(const char* name) {
  HMODULE user32 = GetModuleHandleA("USER32.dll");
  FARPROC found = user32 ? GetProcAddress(user32, name) : nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(found));
}

// The DPI of window (of the screen when window is null); 96 when nothing better is known.
inline UINT WindowDpi(HWND window) {
  static const auto getDpiForWindow = LateUser32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  if (window && getDpiForWindow) {
    if (UINT dpi = getDpiForWindow(window)) return dpi;
  }
  HDC dc = GetDC(window);
  if (!dc) return USER_DEFAULT_SCREEN_DPI;
  int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(window, dc);
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

// pixels at 96 DPI, scaled to the DPI of window (unchanged at 96 DPI).
inline int ScaleToWindowDpi(HWND window, int pixels) {
  UINT dpi = WindowDpi(window);
  return dpi == USER_DEFAULT_SCREEN_DPI ? pixels : MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

// A system metric (SM_CYCAPTION, ...) at the DPI of window. Without the per-DPI form the
// metric is already the system DPI's.
inline int WindowSystemMetric(HWND window, int index) {
  static const auto forDpi = LateUser32Function<int(WINAPI*)(int, UINT)>("GetSystemMetricsForDpi");
  return forDpi ? forDpi(index, WindowDpi(window)) : GetSystemMetrics(index);
}
