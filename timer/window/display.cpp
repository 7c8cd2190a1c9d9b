// The time display: the time text as large as the window allows, with the header above
// and the time-up text below it, drawn through one off-screen bitmap so nothing flickers.
#include "display.h"

#include <array>

#include "count.h"
#include "dpi.h"
#include "settings.h"
#include "shared.h"
#include "time_text.h"
#include "time_up_text.h"

DisplayLayout Layout;

namespace {

// Pixels at 96 DPI; CurrentBarHeight scales it, so a window at 144 DPI gets a bar of 45.
constexpr int ButtonBarHeight = 30;
// Compared with Layout.height, which leaves out the bar. It isn't scaled for DPI.
constexpr int SmallestHeightWithTexts = 101;

// Layout.timeRect as the count thread reads it: left, top, right, bottom.
std::array<SharedWord, 4> PublishedTimeRect;

// The casts keep the bit pattern of a negative edge, and InvalidateTimeRect turns it back through
// int32_t.
void PublishTimeRect() {
  PublishedTimeRect[0] = static_cast<uint32_t>(Layout.timeRect.left);
  PublishedTimeRect[1] = static_cast<uint32_t>(Layout.timeRect.top);
  PublishedTimeRect[2] = static_cast<uint32_t>(Layout.timeRect.right);
  PublishedTimeRect[3] = static_cast<uint32_t>(Layout.timeRect.bottom);
}

// Reads Layout.height, so LayoutDisplay must set that first. Layout and paint both ask here, so
// texts are drawn only when bands were made for them.
bool TextsLaidOut() {
  return (Settings.ShowHeader || Settings.ShowTimeUpText) && Layout.height >= SmallestHeightWithTexts;
}

// The caller deletes the font. A face name longer than LF_FACESIZE - 1 characters is cut, and a
// weight of 0 leaves the weight to GDI.
HFONT CreateDisplayFont(uint32_t height, uint32_t weight, bool italic) {
  char face[LF_FACESIZE];
  lstrcpynA(face, Settings.FontName, LF_FACESIZE);
  return CreateFontA(static_cast<int>(height), 0, 0, 0, static_cast<int>(weight), italic, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH, face);
}

// Draws text centred in band with a font made for it, deleted again before returning.
void DrawBandText(HDC dc, const char* text, RECT band, uint32_t height, uint32_t weight, bool italic) {
  HFONT font = CreateDisplayFont(height, weight, italic);
  HGDIOBJ previous = SelectObject(dc, font);
  DrawTextA(dc, text, -1, &band, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  // The font must be out of the device context before it is deleted.
  SelectObject(dc, previous);
  DeleteObject(font);
}

void DrawSmallTexts(HDC dc) {
  // Three quarters of the time font's height, rounded up: 100 gives 75, 101 gives 76.
  uint32_t base = Layout.fontHeight - Layout.fontHeight / 4;
  char text[TimeUpTextCapacity];
  if (Settings.ShowHeader) {
    lstrcpynA(text, Settings.HeaderText, NoteWidth);
    DrawBandText(dc, text, Layout.headerBand, SmallTextHeight(base, lstrlenA(text)), 0, false);
  }
  if (Settings.ShowTimeUpText) {
    ComposeTimeUpText(text);
    DrawBandText(dc, text, Layout.timeUpBand, SmallTextHeight(base, lstrlenA(text)), 0, false);
  }
}

bool ContainedIn(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

// ShowHeader is tested again because TextsLaidOut is also true when only the time-up text is on.
bool HeaderShown() { return TextsLaidOut() && Settings.ShowHeader; }

bool SystemHighContrast() {
  HIGHCONTRASTA contrast{};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// Invalidates the whole client area, not just the time rectangle, so that the header and time-up
// text change colour too.
void ApplyHighContrast(HWND window, bool on) {
  Layout.highContrast = on ? 1 : 0;
  InvalidateRect(window, nullptr, FALSE);
}

int CurrentBarHeight(HWND window) {
  bool hidden = Settings.HideButtons && (Count.Running || Count.TimeUpPending);
  return hidden ? 0 : ScalePixels(window, ButtonBarHeight);
}

// Must run after a change of size, DPI, bar or text settings, since painting relies on these
// bands. Example at 96 DPI with the bar and both texts shown: a 400 x 330 client gives height 300
// and quarter 75, so the header band is 0 to 75, the time band 75 to 225 and the time-up band 226
// to 300. In client coordinates timeRect runs from 106 to 255.
void LayoutDisplay(HWND window) {
  if (Layout.bitmap) DeleteObject(Layout.bitmap);
  Layout.bitmap = nullptr;
  GetClientRect(window, &Layout.clientRect);
  const RECT& client = Layout.clientRect;
  Layout.timeRect = client;
  Layout.barHeight = CurrentBarHeight(window);
  Layout.timeRect.top = Layout.barHeight;
  Layout.width = client.right - client.left;
  Layout.height = client.bottom - Layout.barHeight;
  // A client shorter than the bar makes the height negative and this quarter huge, but
  // TextsLaidOut is then false and the value goes unused.
  int quarter = static_cast<int>(static_cast<uint32_t>(Layout.height) / 4);
  // Makes the next paint work out the font height again for the new bands, as 0 differs from any
  // non-zero TimeText.Width.
  Layout.rememberedWidth = 0;
  Layout.timeBand = {client.left, 0, client.right, Layout.height};
  Layout.headerBand = {client.left, 0, client.right, 0};
  Layout.timeUpBand = {client.left, 0, client.right, 0};
  if (TextsLaidOut()) {
    if (Settings.ShowHeader) {
      Layout.timeRect.top += quarter + 1;
      Layout.timeBand.top = quarter;
      Layout.headerBand.bottom = quarter;
    }
    if (Settings.ShowTimeUpText) {
      Layout.timeRect.bottom -= quarter;
      Layout.timeBand.bottom -= quarter;
      Layout.timeUpBand.top = Layout.timeBand.bottom + 1;
      Layout.timeUpBand.bottom = Layout.height;
    }
  }
  PublishTimeRect();
  InvalidateRect(window, nullptr, FALSE);
}

void InvalidateTimeRect(HWND window) {
  RECT rect{static_cast<LONG>(static_cast<int32_t>(PublishedTimeRect[0])),
            static_cast<LONG>(static_cast<int32_t>(PublishedTimeRect[1])),
            static_cast<LONG>(static_cast<int32_t>(PublishedTimeRect[2])),
            static_cast<LONG>(static_cast<int32_t>(PublishedTimeRect[3]))};
  InvalidateRect(window, &rect, FALSE);
}

// Scales by the band's height when it is at least 2.1 times as wide as high, otherwise by its
// width; wider time texts get a larger divisor and so a smaller font. With FontSize 100 and a text
// width of 5, a 400 x 150 band gives 150 * 100 / 250 = 60, and a 300 x 150 band gives 300 * 100 /
// 600 = 50. An empty band counts as 1 high to avoid dividing by zero.
uint32_t TimeFontHeight() {
  if (Settings.SizeScaling == ScalingFontSize) return Settings.FontSize;
  uint32_t h = Layout.timeBand.bottom > Layout.timeBand.top ? static_cast<uint32_t>(Layout.timeBand.bottom - Layout.timeBand.top) : 1;
  uint32_t w = static_cast<uint32_t>(Layout.timeBand.right - Layout.timeBand.left);
  uint32_t width = TimeText.Width;
  uint32_t size = w;
  uint32_t divisor = width < 4 ? 400 : width < 6 ? 600 : 780;
  if (w * 10 / h > 20) {
    size = h;
    divisor = width < 4 ? 200 : width < 6 ? 250 : 370;
  }
  return size * Settings.FontSize / divisor;
}

// Halves the height for a text that is long for the band's shape. A 400 x 150 band has ratio 26:
// 11 characters give 176 / 26 = 6 and keep base, 12 give 7 and get half. BigText skips the test,
// and a ratio of 0 returns early because it is the divisor below.
uint32_t SmallTextHeight(uint32_t base, uint32_t length) {
  if (Settings.BigText) return base;
  uint32_t h = Layout.timeBand.bottom > Layout.timeBand.top ? static_cast<uint32_t>(Layout.timeBand.bottom - Layout.timeBand.top) : 1;
  uint32_t ratio = static_cast<uint32_t>(Layout.timeBand.right - Layout.timeBand.left) * 10 / h;
  if (ratio == 0) return base;
  return length * 16 / ratio > 6 ? base / 2 : base;
}

void PaintDisplay(HWND window) {
  PAINTSTRUCT paint;
  HDC windowDc = BeginPaint(window, &paint);
  // BeginPaint and EndPaint run even with nothing to draw; without them the area stays invalid and
  // WM_PAINT keeps coming.
  if (Layout.width <= 0 || Layout.height <= 0) {
    EndPaint(window, &paint);
    return;
  }
  HDC dc = CreateCompatibleDC(windowDc);
  // Made from the window's context, because a fresh memory context holds a monochrome bitmap and
  // would yield another.
  if (!Layout.bitmap) Layout.bitmap = CreateCompatibleBitmap(windowDc, Layout.width, Layout.height);
  HGDIOBJ previousBitmap = SelectObject(dc, Layout.bitmap);

  bool inverted = Count.FlashPhase == 1;
  bool system = Layout.highContrast != 0;
  COLORREF text = system ? GetSysColor(COLOR_WINDOWTEXT) : COLORREF{Settings.TextColour};
  COLORREF back = system ? GetSysColor(COLOR_WINDOW) : COLORREF{Settings.BackColour};
  RECT all{0, 0, Layout.width, Layout.height};
  HBRUSH fill = CreateSolidBrush(inverted ? text : back);
  FillRect(dc, &all, fill);
  DeleteObject(fill);

  uint32_t width = TimeText.Width;
  if (width != Layout.rememberedWidth) {
    Layout.fontHeight = TimeFontHeight();
    Layout.rememberedWidth = width;
  }
  // DrawTextA fills behind the characters with this colour, so it must match the fill above.
  SetBkColor(dc, inverted ? text : back);
  SetTextColor(dc, inverted ? back : text);

  char timeText[TimeTextCapacity];
  ReadSharedText(timeText, TimeText.Text, TimeTextCapacity);
  DrawBandText(dc, timeText, Layout.timeBand, Layout.fontHeight, Settings.FontWeight,
               (Settings.FontStyle & 0xFF) != 0);
  // A paint confined to the time rectangle can skip the small texts although the bitmap was just
  // cleared: BeginPaint clips the copy below to the invalid area, so those already on screen stay.
  if (TextsLaidOut() && (!ContainedIn(paint.rcPaint, Layout.timeRect) || TimeText.Changed > 1)) DrawSmallTexts(dc);

  BitBlt(windowDc, 0, CurrentBarHeight(window), Layout.width, Layout.height, dc, 0, 0, SRCCOPY);
  // Takes the bitmap out of the context so that it outlives it and LayoutDisplay can delete it
  // later.
  SelectObject(dc, previousBitmap);
  DeleteDC(dc);
  TimeText.Changed = 0;
  EndPaint(window, &paint);
}
