// Pixel figures scaled by the DPI of the window they are used in, so that the timer is
// as sharp and as large on a high-DPI screen as on a 96-DPI one.
#pragma once
#include <windows.h>

// The DPI of window (of the system when window is null); 96 when nothing better is known.
UINT WindowDpi(HWND window);
// pixels at 96 DPI, scaled to the DPI of window.
int ScalePixels(HWND window, int pixels);
// A system metric (SM_CYCAPTION, ...) at the DPI of window.
int ScaledSystemMetric(HWND window, int index);
// WM_DPICHANGED: takes the rectangle the system suggests and lays the window out again.
void OnDpiChanged(HWND window, WPARAM wParam, LPARAM lParam);
