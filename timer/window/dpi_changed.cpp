// The main window moved to a screen of another DPI (or the user changed the scale).
#include "display.h"
#include "dpi.h"
#include "main_window.h"

void OnDpiChanged(HWND window, LPARAM suggestedRect) {
  const RECT* rect = reinterpret_cast<const RECT*>(suggestedRect);
  SetWindowPos(window, nullptr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // The size may stay the same while the scale changes, so lay out in any case.
  PlaceButtons(window);
  LayoutDisplay(window);
}
