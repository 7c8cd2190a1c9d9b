// The time display: the time text as large as the window allows, with the header above
// and the time-up text below it, drawn through one off-screen bitmap so nothing flickers.
#include "display.h"

#include <algorithm>
#include <cstring>

#include "count.h"
#include "resource.h"
#include "dpi.h"
#include "settings.h"
#include "shared.h"
#include "time_text.h"
#include "time_up_text.h"
#include "wide.h"

// Keeps the layout, fonts and bitmap of the time display and paints them on request. LayoutDisplay
// discards whatever was made for the old size and divides the client area into bands; the next
// PaintDisplay makes the bitmap and fonts again as it needs them. Each paint also notes where the
// time's characters landed, and InvalidateChangedTime compares a new text with that note to
// invalidate as little as it can. Bands count from the bitmap's top, while timeRect and the
// painted note are in client coordinates, so crossing between them means adding or subtracting the
// bar height.
DisplayLayout gLayout;

namespace {

// Given for 96 DPI; CurrentBarHeight scales it, so at 144 DPI the bar is 45 pixels high.
constexpr int ButtonBarHeight = 30;
// Compared with the height below the bar in real pixels, unscaled: at 100 the time has the room to
// itself, at 101 the small texts get their quarters.
constexpr int SmallestHeightWithTexts = 101;

// Needs gLayout.height for the current size, so LayoutDisplay sets that before it asks.
bool TextsLaidOut() {
  return (gSettings.ShowHeader || gSettings.ShowTimeUpText) && gLayout.height >= SmallestHeightWithTexts;
}

// The display font for height, weight and italic in the settings' face: the one kept in
// cache, made anew only when one of them changed.
HFONT DisplayFontFor(DisplayFont& cache, uint32_t height, uint32_t weight, bool italic) {
  const char* face = gSettings.FontName;
  if (cache.font && cache.height == height && cache.weight == weight && cache.italic == italic &&
      std::strncmp(cache.face, face, sizeof cache.face) == 0)
    return cache.font;
  // GDI does not delete a font that is selected into a device context, so the drawing functions
  // here put the previous font back before they return.
  if (cache.font) DeleteObject(cache.font);
  cache.font = CreateFontW(static_cast<int>(height), 0, 0, 0, static_cast<int>(weight), italic, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH, WideText<LF_FACESIZE>(gSettings.FontName));
  cache.height = height;
  cache.weight = weight;
  cache.italic = italic;
  // A face that fills the array leaves it without a terminating zero, so compare it only with a
  // bounded strncmp.
  std::strncpy(cache.face, face, sizeof cache.face);
  return cache.font;
}

// The null handle alone makes DisplayFontFor build a new font; the other fields may keep their old
// values.
void ForgetFont(DisplayFont& cache) {
  if (cache.font) DeleteObject(cache.font);
  cache.font = nullptr;
}

uint32_t TimeFontWeight() { return gSettings.FontWeight; }
// Only the low byte counts: 0x100 is not italic, 0x101 is.
bool TimeFontItalic() { return (gSettings.FontStyle & 0xFF) != 0; }

// Draws text centred in band with font.
void DrawBandText(HDC dc, const wchar_t* text, RECT band, HFONT font) {
  HGDIOBJ previous = SelectObject(dc, font);
  // DT_NOPREFIX keeps an ampersand in the text as a character instead of underlining the next one.
  DrawTextW(dc, text, -1, &band, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  SelectObject(dc, previous);
}

void DrawSmallTexts(HDC dc) {
  // Three quarters of the time font, rounded up: 50 gives 50 - 12 = 38. PaintDisplay must have set
  // fontHeight by now.
  uint32_t base = gLayout.fontHeight - gLayout.fontHeight / 4;
  char text[TimeUpTextCapacity];
  if (gSettings.ShowHeader) {
    ReadSharedText(text, gSettings.HeaderText, NoteWidth);
    WideText<NoteWidth> header(text);
    HFONT font = DisplayFontFor(gLayout.headerFont, SmallTextHeight(base, lstrlenW(header)), 0, false);
    DrawBandText(dc, header, gLayout.headerBand, font);
  }
  if (gSettings.ShowTimeUpText) {
    ComposeTimeUpText(text);
    WideText<TimeUpTextCapacity> timeUp(text);
    HFONT font = DisplayFontFor(gLayout.timeUpFont, SmallTextHeight(base, lstrlenW(timeUp)), 0, false);
    DrawBandText(dc, timeUp, gLayout.timeUpBand, font);
  }
}

// Notes where the time text stands, as DrawText centres it in the time band: the left
// edge of each character and the right end, and its line, in client coordinates. text is
// the UTF-8 text, wide its wide form; a time text has one unit per character.
void NotePaintedTime(HDC dc, const char* text, const wchar_t* wide, HFONT font, int barHeight) {
  PaintedTime& painted = gLayout.painted;
  int length = lstrlenW(wide);
  HGDIOBJ previous = SelectObject(dc, font);
  SIZE size{};
  TEXTMETRICW metrics{};
  int ends[TimeTextCapacity] = {};
  // Equal byte and unit counts let one index serve the UTF-8 text, the wide text and the edges.
  // The length limit leaves room for the extra right edge and the final zero.
  bool measured = length == static_cast<int>(std::strlen(text)) && length < static_cast<int>(TimeTextCapacity) &&
                  GetTextMetricsW(dc, &metrics) && GetTextExtentExPointW(dc, wide, length, 0, nullptr, ends, &size);
  SelectObject(dc, previous);
  // Emptied first, so that a failed measurement makes the next change repaint the whole of
  // timeRect.
  painted.text[0] = 0;
  if (!measured) return;
  const RECT& band = gLayout.timeBand;
  int left = band.left + (band.right - band.left - size.cx) / 2;
  painted.edges[0] = left;
  // ends[i] is the width up to and including character i, hence the left edge of character i + 1.
  for (int i = 0; i < length; i++) painted.edges[i + 1] = left + ends[i];
  painted.top = barHeight + band.top + (band.bottom - band.top - size.cy) / 2;
  painted.bottom = painted.top + size.cy;
  // Italics and wide glyphs draw past their cells.
  painted.reach = metrics.tmOverhang + metrics.tmHeight / 4 + 1;
  std::memcpy(painted.text, text, static_cast<size_t>(length) + 1);
}

bool ContainedIn(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

bool HeaderShown() { return TextsLaidOut() && gSettings.ShowHeader; }

bool SystemHighContrast() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// Colours are chosen at paint time, so the layout and fonts stay; the whole client area is
// invalidated because all of it takes the new colours.
void ApplyHighContrast(HWND window, bool on) {
  gLayout.highContrast = on ? 1 : 0;
  InvalidateRect(window, nullptr, FALSE);
}

int CurrentBarHeight(HWND window) {
  bool hidden = gSettings.HideButtons && (gCount.Running || gCount.TimeUpPending);
  return hidden ? 0 : ScalePixels(window, ButtonBarHeight);
}

// With a client height of 430, a bar of 30 and both texts shown, the height is 400 and a quarter
// 100. The header band is then 0 to 100, the time band 100 to 300 and the time-up band 301 to 400,
// while timeRect runs from 131 to 330 in client coordinates.
void LayoutDisplay(HWND window) {
  if (gLayout.bitmap) DeleteObject(gLayout.bitmap);
  gLayout.bitmap = nullptr;
  for (DisplayFont* font : {&gLayout.timeFont, &gLayout.headerFont, &gLayout.timeUpFont}) ForgetFont(*font);
  gLayout.painted.text[0] = 0;
  GetClientRect(window, &gLayout.clientRect);
  const RECT& client = gLayout.clientRect;
  gLayout.timeRect = client;
  gLayout.barHeight = CurrentBarHeight(window);
  gLayout.timeRect.top = gLayout.barHeight;
  gLayout.width = client.right - client.left;
  gLayout.height = client.bottom - gLayout.barHeight;
  int quarter = static_cast<int>(static_cast<uint32_t>(gLayout.height) / 4);
  // Matches no real width, so the next paint works out the font height for the new bands.
  gLayout.rememberedWidth = NoWidthYet;
  gLayout.timeBand = {client.left, 0, client.right, gLayout.height};
  gLayout.headerBand = {client.left, 0, client.right, 0};
  gLayout.timeUpBand = {client.left, 0, client.right, 0};
  if (TextsLaidOut()) {
    if (gSettings.ShowHeader) {
      gLayout.timeRect.top += quarter + 1;
      gLayout.timeBand.top = quarter;
      gLayout.headerBand.bottom = quarter;
    }
    if (gSettings.ShowTimeUpText) {
      gLayout.timeRect.bottom -= quarter;
      gLayout.timeBand.bottom -= quarter;
      gLayout.timeUpBand.top = gLayout.timeBand.bottom + 1;
      gLayout.timeUpBand.bottom = gLayout.height;
    }
  }
  InvalidateRect(window, nullptr, FALSE);
}

// Posted, not called, so a worker thread neither waits for the main thread nor touches gLayout
// itself.
void RepaintTimeText(HWND window) { PostMessageW(window, TimeTextChangedMessage, 0, 0); }

void InvalidateChangedTime(HWND window) {
  RECT rect = gLayout.timeRect;
  const PaintedTime& painted = gLayout.painted;
  char text[TimeTextCapacity];
  ReadSharedText(text, gTimeText.Text, TimeTextCapacity);
  int length = static_cast<int>(std::strlen(text));
  // The characters that changed, when the text is drawn as last time but for them: the
  // same length, font and place, and no small texts waiting for the time's change.
  const DisplayFont& font = gLayout.timeFont;
  bool asBefore = painted.text[0] != 0 && static_cast<int>(std::strlen(painted.text)) == length && font.font &&
                  uint32_t(gTimeText.Width) == gLayout.rememberedWidth && font.weight == TimeFontWeight() &&
                  font.italic == TimeFontItalic() && std::strncmp(font.face, gSettings.FontName, sizeof font.face) == 0 &&
                  !(TextsLaidOut() && gTimeText.Changed > 1);
  if (asBefore) {
    // From "12:34" to "12:35" both first and last become 4, and only that cell, widened by reach,
    // is invalidated.
    int first = 0;
    while (first < length && text[first] == painted.text[first]) first++;
    if (first == length) {
      // No paint follows to clear the flag, so it is cleared here.
      gTimeText.Changed = 0;  // the same text: nothing to draw
      return;
    }
    // Needs no lower bound: the texts differ at first, so the search stops there at the latest.
    int last = length - 1;
    while (text[last] == painted.text[last]) last--;
    rect.left = std::max<LONG>(rect.left, painted.edges[first] - painted.reach);
    rect.right = std::min<LONG>(rect.right, painted.edges[last + 1] + painted.reach);
    rect.top = std::max<LONG>(rect.top, painted.top - painted.reach / 4);
    rect.bottom = std::min<LONG>(rect.bottom, painted.bottom + painted.reach / 4);
  }
  InvalidateRect(window, &rect, FALSE);
}

// In a band 400 wide and 300 high, a width of 5 and a FontSize of 100 give 400 * 100 / 600 = 66.
// In one 800 by 100 the height decides instead: 100 * 100 / 250 = 40.
uint32_t TimeFontHeight() {
  if (gSettings.SizeScaling == ScalingFontSize) return gSettings.FontSize;
  // At least 1, because the height is a divisor below.
  uint32_t h = gLayout.timeBand.bottom > gLayout.timeBand.top ? static_cast<uint32_t>(gLayout.timeBand.bottom - gLayout.timeBand.top) : 1;
  uint32_t w = static_cast<uint32_t>(gLayout.timeBand.right - gLayout.timeBand.left);
  uint32_t width = gTimeText.Width;
  uint32_t size = w;
  uint32_t divisor = width < 4 ? 400 : width < 6 ? 600 : 780;
  if (w * 10 / h > 20) {
    size = h;
    divisor = width < 4 ? 200 : width < 6 ? 250 : 370;
  }
  return size * gSettings.FontSize / divisor;
}

// Halves the height for a text long for its band. At 400 by 200 the ratio is 20: 8 characters give
// 128 / 20 = 6 and keep base, 9 give 7 and get half.
uint32_t SmallTextHeight(uint32_t base, uint32_t length) {
  if (gSettings.BigText) return base;
  uint32_t h = gLayout.timeBand.bottom > gLayout.timeBand.top ? static_cast<uint32_t>(gLayout.timeBand.bottom - gLayout.timeBand.top) : 1;
  uint32_t ratio = static_cast<uint32_t>(gLayout.timeBand.right - gLayout.timeBand.left) * 10 / h;
  // A band more than ten times as high as wide would otherwise divide by zero.
  if (ratio == 0) return base;
  return length * 16 / ratio > 6 ? base / 2 : base;
}

// Paints what is invalid, through the off-screen bitmap, which always holds the whole
// display: the part to paint is filled and drawn anew there, then copied to the window.
void PaintDisplay(HWND window) {
  PAINTSTRUCT paint;
  HDC windowDc = BeginPaint(window, &paint);
  if (gLayout.width <= 0 || gLayout.height <= 0) {
    // BeginPaint needs its EndPaint on this way out too.
    EndPaint(window, &paint);
    return;
  }
  HDC dc = CreateCompatibleDC(windowDc);
  bool fresh = !gLayout.bitmap;
  if (fresh) gLayout.bitmap = CreateCompatibleBitmap(windowDc, gLayout.width, gLayout.height);
  HGDIOBJ previousBitmap = SelectObject(dc, gLayout.bitmap);
  int barHeight = CurrentBarHeight(window);
  // The part of the bitmap below the bar to paint: all of a new bitmap.
  RECT part{0, 0, gLayout.width, gLayout.height};
  if (!fresh) {
    RECT invalid = paint.rcPaint;
    // From client to bitmap coordinates: with a bar of 30, rows 131 to 330 become 101 to 300.
    OffsetRect(&invalid, 0, -barHeight);
    IntersectRect(&part, &part, &invalid);
  }
  // The texts are drawn whole, so the clip keeps them off pixels that the fill below does not
  // clear.
  IntersectClipRect(dc, part.left, part.top, part.right, part.bottom);

  bool inverted = gCount.FlashPhase == 1;
  bool system = gLayout.highContrast != 0;
  COLORREF text = system ? GetSysColor(COLOR_WINDOWTEXT) : COLORREF{gSettings.TextColour};
  COLORREF back = system ? GetSysColor(COLOR_WINDOW) : COLORREF{gSettings.BackColour};
  HBRUSH fill = CreateSolidBrush(inverted ? text : back);
  FillRect(dc, &part, fill);
  DeleteObject(fill);

  uint32_t width = gTimeText.Width;
  // The font height follows the width class, not each new text, so the digits do not change size
  // as they count.
  if (width != gLayout.rememberedWidth) {
    gLayout.fontHeight = TimeFontHeight();
    gLayout.rememberedWidth = width;
  }
  // A new device context draws text with an opaque background, so this colour must match the fill.
  SetBkColor(dc, inverted ? text : back);
  SetTextColor(dc, inverted ? back : text);

  char timeText[TimeTextCapacity];
  // One local copy serves both the drawing and the note of it, even if another thread changes the
  // shared text meanwhile.
  ReadSharedText(timeText, gTimeText.Text, TimeTextCapacity);
  WideText<TimeTextCapacity> wideTime(timeText);
  HFONT timeFont = DisplayFontFor(gLayout.timeFont, gLayout.fontHeight, TimeFontWeight(), TimeFontItalic());
  DrawBandText(dc, wideTime, gLayout.timeBand, timeFont);
  NotePaintedTime(dc, timeText, wideTime, timeFont, barHeight);
  if (TextsLaidOut() && (!ContainedIn(paint.rcPaint, gLayout.timeRect) || gTimeText.Changed > 1)) DrawSmallTexts(dc);

  BitBlt(windowDc, part.left, part.top + barHeight, part.right - part.left, part.bottom - part.top, dc, part.left,
         part.top, SRCCOPY);
  // The bitmap outlives this device context and must be deselected, or LayoutDisplay could not
  // delete it later.
  SelectObject(dc, previousBitmap);
  DeleteDC(dc);
  gTimeText.Changed = 0;
  EndPaint(window, &paint);
}
