// DPI look-ups. GetDpiForWindow and GetSystemMetricsForDpi exist from Windows 10 on; they
// are looked up at run time so that the program still starts on Windows 7, where the
// device context's LOGPIXELSY gives the (system-wide) DPI instead.
#include "dpi.h"

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

template <typename Function>
Function User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleA("USER32.dll");
  FARPROC found = user32 ? GetProcAddress(user32, name) : nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(found));
}

UINT DeviceContextDpi(HWND window) {
  HDC dc = GetDC(window);
  if (!dc) return USER_DEFAULT_SCREEN_DPI;
  int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(window, dc);
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

UINT WindowDpi(HWND window) {
  static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  if (window && getDpiForWindow) {
    UINT dpi = getDpiForWindow(window);
    if (dpi) return dpi;
  }
  return DeviceContextDpi(window);
}

int ScalePixels(HWND window, int pixels) {
  UINT dpi = WindowDpi(window);
  if (dpi == USER_DEFAULT_SCREEN_DPI) return pixels;
  return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

int ScaledSystemMetric(HWND window, int index) {
  static const auto forDpi = User32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
  // Without the per-DPI form the metric is already the system DPI's.
  return forDpi ? forDpi(index, WindowDpi(window)) : GetSystemMetrics(index);
}
