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
#include "wide.h"

DisplayLayout gLayout;

namespace {

constexpr int ButtonBarHeight = 30;
constexpr int SmallestHeightWithTexts = 101;

// gLayout.timeRect as the count thread reads it: left, top, right, bottom.
std::array<SharedWord, 4> PublishedTimeRect;

void PublishTimeRect() {
  PublishedTimeRect[0] = static_cast<uint32_t>(gLayout.timeRect.left);
  PublishedTimeRect[1] = static_cast<uint32_t>(gLayout.timeRect.top);
  PublishedTimeRect[2] = static_cast<uint32_t>(gLayout.timeRect.right);
  PublishedTimeRect[3] = static_cast<uint32_t>(gLayout.timeRect.bottom);
}

bool TextsLaidOut() {
  return (gSettings.ShowHeader || gSettings.ShowTimeUpText) && gLayout.height >= SmallestHeightWithTexts;
}

HFONT CreateDisplayFont(uint32_t height, uint32_t weight, bool italic) {
  WideText<LF_FACESIZE> face(gSettings.FontName);
  return CreateFontW(static_cast<int>(height), 0, 0, 0, static_cast<int>(weight), italic, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH, face);
}

// Draws text centred in band with a font made for it, deleted again before returning.
void DrawBandText(HDC dc, const wchar_t* text, RECT band, uint32_t height, uint32_t weight, bool italic) {
  HFONT font = CreateDisplayFont(height, weight, italic);
  HGDIOBJ previous = SelectObject(dc, font);
  DrawTextW(dc, text, -1, &band, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  SelectObject(dc, previous);
  DeleteObject(font);
}

void DrawSmallTexts(HDC dc) {
  uint32_t base = gLayout.fontHeight - gLayout.fontHeight / 4;
  char text[TimeUpTextCapacity];
  if (gSettings.ShowHeader) {
    ReadSharedText(text, gSettings.HeaderText, NoteWidth);
    WideText<NoteWidth> header(text);
    DrawBandText(dc, header, gLayout.headerBand, SmallTextHeight(base, lstrlenW(header)), 0, false);
  }
  if (gSettings.ShowTimeUpText) {
    ComposeTimeUpText(text);
    WideText<TimeUpTextCapacity> timeUp(text);
    DrawBandText(dc, timeUp, gLayout.timeUpBand, SmallTextHeight(base, lstrlenW(timeUp)), 0, false);
  }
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

void ApplyHighContrast(HWND window, bool on) {
  gLayout.highContrast = on ? 1 : 0;
  InvalidateRect(window, nullptr, FALSE);
}

int CurrentBarHeight(HWND window) {
  bool hidden = gSettings.HideButtons && (gCount.Running || gCount.TimeUpPending);
  return hidden ? 0 : ScalePixels(window, ButtonBarHeight);
}

void LayoutDisplay(HWND window) {
  if (gLayout.bitmap) DeleteObject(gLayout.bitmap);
  gLayout.bitmap = nullptr;
  GetClientRect(window, &gLayout.clientRect);
  const RECT& client = gLayout.clientRect;
  gLayout.timeRect = client;
  gLayout.barHeight = CurrentBarHeight(window);
  gLayout.timeRect.top = gLayout.barHeight;
  gLayout.width = client.right - client.left;
  gLayout.height = client.bottom - gLayout.barHeight;
  int quarter = static_cast<int>(static_cast<uint32_t>(gLayout.height) / 4);
  gLayout.rememberedWidth = 0;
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

uint32_t TimeFontHeight() {
  if (gSettings.SizeScaling == ScalingFontSize) return gSettings.FontSize;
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

uint32_t SmallTextHeight(uint32_t base, uint32_t length) {
  if (gSettings.BigText) return base;
  uint32_t h = gLayout.timeBand.bottom > gLayout.timeBand.top ? static_cast<uint32_t>(gLayout.timeBand.bottom - gLayout.timeBand.top) : 1;
  uint32_t ratio = static_cast<uint32_t>(gLayout.timeBand.right - gLayout.timeBand.left) * 10 / h;
  if (ratio == 0) return base;
  return length * 16 / ratio > 6 ? base / 2 : base;
}

void PaintDisplay(HWND window) {
  PAINTSTRUCT paint;
  HDC windowDc = BeginPaint(window, &paint);
  if (gLayout.width <= 0 || gLayout.height <= 0) {
    EndPaint(window, &paint);
    return;
  }
  HDC dc = CreateCompatibleDC(windowDc);
  if (!gLayout.bitmap) gLayout.bitmap = CreateCompatibleBitmap(windowDc, gLayout.width, gLayout.height);
  HGDIOBJ previousBitmap = SelectObject(dc, gLayout.bitmap);

  bool inverted = gCount.FlashPhase == 1;
  bool system = gLayout.highContrast != 0;
  COLORREF text = system ? GetSysColor(COLOR_WINDOWTEXT) : COLORREF{gSettings.TextColour};
  COLORREF back = system ? GetSysColor(COLOR_WINDOW) : COLORREF{gSettings.BackColour};
  RECT all{0, 0, gLayout.width, gLayout.height};
  HBRUSH fill = CreateSolidBrush(inverted ? text : back);
  FillRect(dc, &all, fill);
  DeleteObject(fill);

  uint32_t width = gTimeText.Width;
  if (width != gLayout.rememberedWidth) {
    gLayout.fontHeight = TimeFontHeight();
    gLayout.rememberedWidth = width;
  }
  SetBkColor(dc, inverted ? text : back);
  SetTextColor(dc, inverted ? back : text);

  char timeText[TimeTextCapacity];
  ReadSharedText(timeText, gTimeText.Text, TimeTextCapacity);
  DrawBandText(dc, WideText<TimeTextCapacity>(timeText), gLayout.timeBand, gLayout.fontHeight, gSettings.FontWeight,
               (gSettings.FontStyle & 0xFF) != 0);
  if (TextsLaidOut() && (!ContainedIn(paint.rcPaint, gLayout.timeRect) || gTimeText.Changed > 1)) DrawSmallTexts(dc);

  BitBlt(windowDc, 0, CurrentBarHeight(window), gLayout.width, gLayout.height, dc, 0, 0, SRCCOPY);
  SelectObject(dc, previousBitmap);
  DeleteDC(dc);
  gTimeText.Changed = 0;
  EndPaint(window, &paint);
}
