// The time display: its layout below the button bar and its double-buffered paint.
#pragma once
#include <windows.h>

#include <cstdint>

#include "time_text.h"

// A font of the display, made when first needed and kept while what it was made for
// holds: the layout (which lets it go) and the font settings.
struct DisplayFont {
  HFONT font;
  uint32_t height;
  uint32_t weight;
  bool italic;
  char face[LF_FACESIZE * 3];  // the face's first bytes of UTF-8, to tell a change
};

// The time text as the last paint drew it, so that a new one repaints only what changed.
struct PaintedTime {
  char text[TimeTextCapacity];  // "" when nothing is known (after a layout)
  int edges[TimeTextCapacity];  // x of each character's left edge and, last, of the right end
  int top;        // the text's line, in client coordinates
  int bottom;
  int reach;      // how far a glyph may draw beyond its cell
};

// What rememberedWidth holds before the first paint after a layout: no width at all.
constexpr uint32_t NoWidthYet = 0xFFFFFFFFu;

// Layout state, written by LayoutDisplay and read by PaintDisplay (main thread). The bands
// are in the coordinates of the off-screen bitmap, whose (0, 0) lies below the bar.
struct DisplayLayout {
  int barHeight;
  int width;   // W: the client width
  int height;  // H: the client height less the bar
  RECT clientRect;
  HBITMAP bitmap;            // W x H, made by the first paint after a layout
  uint32_t fontHeight;       // the time font height for rememberedWidth
  uint32_t rememberedWidth;  // the gTimeText.Width fontHeight was made for; NoWidthYet after a layout
  RECT headerBand;
  RECT timeBand;
  RECT timeUpBand;
  RECT timeRect;  // the time text's rectangle in client coordinates
  uint32_t highContrast;  // 1: paint in the system's window text and window colours
  DisplayFont timeFont;
  DisplayFont headerFont;
  DisplayFont timeUpFont;
  PaintedTime painted;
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
// Asks the main window to repaint what of the time text changed. Any thread.
void RepaintTimeText(HWND window);
// TimeTextChangedMessage: invalidates, without erasing, the characters of the time text
// that differ from what the last paint drew (all of TimeRect when more changed).
void InvalidateChangedTime(HWND window);
