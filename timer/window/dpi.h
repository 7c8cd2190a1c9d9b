// Pixel figures of the timer's windows at the windows' screen resolution.
#pragma once
#include <windows.h>

#include "window_dpi.h"

// The figure as given for 96 DPI, scaled for the window (the screen when it is null).
inline int ScalePixels(HWND window, int pixels) { return ScaleToWindowDpi(window, pixels); }

// WM_DPICHANGED of the main window: takes the rectangle the system suggests, puts the
// buttons at the new scale and lays the display out again.
void OnDpiChanged(HWND window, LPARAM suggestedRect);
