// Pixel figures of the window at the window's screen resolution.
#pragma once
#include <windows.h>

// The figure as given for 96 DPI, scaled for the window. For now every screen is taken
// at 96 DPI, so the figure comes back unchanged.
inline int ScalePixels(HWND window, int pixels) {
  (void)window;
  return pixels;
}
