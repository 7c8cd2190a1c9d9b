// The time display: its layout below the button bar and its double-buffered paint.
#pragma once
#include <windows.h>

#include <cstdint>

// Layout state, written by LayoutDisplay and read by PaintDisplay (main thread). The bands
// are in the coordinates of the off-screen bitmap, whose (0, 0) lies below the bar.
struct DisplayLayout {
  int barHeight;
  int width;   // W: the client width
  int height;  // H: the client height less the bar
  RECT clientRect;
  HBITMAP bitmap;            // W x H, made by the first paint after a layout
  uint32_t fontHeight;       // the time font height for rememberedWidth
  uint32_t rememberedWidth;  // the gTimeText.Width fontHeight was made for; 0 after a layout
  RECT headerBand;
  RECT timeBand;
  RECT timeUpBand;
  RECT timeRect;  // the time text's rectangle in client coordinates
  uint32_t highContrast;  // 1: paint in the system's window text and window colours
};
extern DisplayLayout gLayout;

void LayoutDisplay(HWND window);
void PaintDisplay(HWND window);
uint32_t TimeFontHeight();
uint32_t SmallTextHeight(uint32_t base, uint32_t length);
// The bar height for the current HideButtons, Running and TimeUpPending.
int CurrentBarHeight(HWND window);
// True when the layout shows the header above the time.
bool HeaderShown();
// Whether Windows' high contrast is on (SPI_GETHIGHCONTRAST).
bool SystemHighContrast();
// With on, the display paints in the system's window text and window colours instead of
// the stored ones; repaints. The window applies SystemHighContrast() at creation and
// whenever the setting or the system colours change.
void ApplyHighContrast(HWND window, bool on);
// Invalidates TimeRect without erasing. Any thread may call it: the rectangle is read
// from a copy published word by word when the layout changes.
void InvalidateTimeRect(HWND window);
