// The DPI of a window, for pixel figures given at 96 DPI. GetDpiForWindow and
// GetSystemMetricsForDpi exist from Windows 10 on; they are looked up at run time so that
// the programs still start on Windows 7, where the device context's LOGPIXELSY gives the
// system-wide DPI instead.
#pragma once
#include <windows.h>

// Inline, so that the program holds one copy of the name.
inline constexpr wchar_t User32Name[] = L"USER32.dll";

template <typename Function>
Function LateUser32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(User32Name);
  FARPROC found = user32 ? GetProcAddress(user32, name) : nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(found));
}

// The DPI of window (of the screen when window is null); 96 when nothing better is known.
UINT WindowDpi(HWND window);
// pixels at 96 DPI, scaled to the DPI of window (unchanged at 96 DPI).
int ScaleToWindowDpi(HWND window, int pixels);
// A system metric (SM_CYCAPTION, ...) at the DPI of window. Without the per-DPI form the
// metric is already the system DPI's.
int WindowSystemMetric(HWND window, int index);
