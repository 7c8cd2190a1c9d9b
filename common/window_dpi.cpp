// The DPI look-ups. The newer functions are looked up at every call rather than kept in
// statics: the calls are few (layout, fonts), and a static with a run-time initialiser
// would need a thread-safe guard, which brings the C++ runtime's thread support along.
#include "window_dpi.h"

UINT WindowDpi(HWND window) {
  const auto getDpiForWindow = LateUser32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  if (window && getDpiForWindow) {
    if (UINT dpi = getDpiForWindow(window)) return dpi;
  }
  HDC dc = GetDC(window);
  if (!dc) return USER_DEFAULT_SCREEN_DPI;
  int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(window, dc);
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

// pixels × dpi / 96, rounded half away from zero as MulDiv rounds, without importing it:
// the product of a size on a screen and a DPI stays far inside 32 bits.
int ScaleToWindowDpi(HWND window, int pixels) {
  int product = pixels * static_cast<int>(WindowDpi(window));
  constexpr int half = USER_DEFAULT_SCREEN_DPI / 2;
  return (product < 0 ? product - half : product + half) / USER_DEFAULT_SCREEN_DPI;
}

int WindowSystemMetric(HWND window, int index) {
  const auto forDpi = LateUser32Function<int(WINAPI*)(int, UINT)>("GetSystemMetricsForDpi");
  return forDpi ? forDpi(index, WindowDpi(window)) : GetSystemMetrics(index);
}
