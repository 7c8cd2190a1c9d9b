#include "view_page.h"

#include "options.h"
#include "late_calls.h"
#include "page_controls.h"
#include "resource.h"
#include "settings.h"
#include "wide.h"
#include "window_text.h"

namespace {

// The two colour swatches in dialog units, right and bottom edges excluded: from where the
// font's name starts, clear of the labels, to just before the Change buttons, level with
// them. In dialog units they keep their place among the controls whatever the font and DPI.
constexpr RECT TextSwatch = {63, 20, 197, 32};
constexpr RECT BackSwatch = {63, 36, 197, 48};

void FillArea(HDC dc, const RECT& area, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

// The colour inside a frame of one pixel in the system's shadow colour, so that a swatch
// as light or as dark as the page (white text, say) still shows where it is.
void FillSwatch(HWND page, HDC dc, const RECT& swatch, COLORREF colour) {
  RECT area = swatch;
  MapDialogRect(page, &area);
  FillArea(dc, area, GetSysColor(COLOR_BTNSHADOW));
  FillArea(dc, {area.left + 1, area.top + 1, area.right - 1, area.bottom - 1}, colour);
}

void PaintColourSwatches(HWND page) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(page, &paint);
  FillSwatch(page, dc, TextSwatch, gSettings.TextColour);
  FillSwatch(page, dc, BackSwatch, gSettings.BackColour);
  EndPaint(page, &paint);
}

void StoreViewPage(HWND page) {
  gSettings.Opacity = PercentToOpacity(ReadFieldNumber(page, IDC_OPT_TRANSPARENCY));
  char text[NoteWidth];
  WindowUtf8(GetDlgItem(page, IDC_OPT_TIMEUP_TEXT), text, NoteWidth);
  WriteSharedText(gSettings.TimeUpText, text, NoteWidth);
  WindowUtf8(GetDlgItem(page, IDC_OPT_HEADER_TEXT), text, NoteWidth);
  WriteSharedText(gSettings.HeaderText, text, NoteWidth);
  StoreCheckBox(page, IDC_OPT_SHOW_HEADER, gSettings.ShowHeader);
  StoreCheckBox(page, IDC_OPT_SHOW_TIMEUP_TEXT, gSettings.ShowTimeUpText);
  StoreListSelection(page, IDC_OPT_SIZE_SCALING_LIST, gSettings.SizeScaling);
}

void OnChangeColour(HWND page, SharedWord& colour) {
  if (ChooseDisplayColour(page, colour) == NoColourChosen) return;
  LoadPageControls(page);
  InvalidateRect(gOptions.Owner, nullptr, TRUE);
  InvalidateRect(page, nullptr, TRUE);
}

void OnViewCommand(HWND page, int id, int notification) {
  if (id == IDC_OPT_SIZE_SCALING_LIST) {
    StoreListSelection(page, id, gSettings.SizeScaling);
    InvalidateRect(gOptions.Owner, nullptr, TRUE);
    return;
  }
  if (notification != BN_CLICKED) return;
  switch (id) {
    case IDC_OPT_FONT_CHANGE:
      if (ChooseDisplayFont(page) == 1) {
        LoadPageControls(page);
        InvalidateRect(gOptions.Owner, nullptr, TRUE);
      }
      break;
    case IDC_OPT_TEXT_COLOUR_CHANGE: OnChangeColour(page, gSettings.TextColour); break;
    case IDC_OPT_BACK_COLOUR_CHANGE: OnChangeColour(page, gSettings.BackColour); break;
    case IDC_OPT_SHOW_HEADER:
      StoreCheckBox(page, id, gSettings.ShowHeader);
      UpdatePageEnabling(page);
      break;
  }
}

}  // namespace

// An opacity well above 255 would make the unsigned subtraction wrap.
uint32_t OpacityToPercent(uint32_t opacity) { return 100 - opacity * 100 / 255; }

uint32_t PercentToOpacity(uint32_t percent) {
  if (percent >= 100) return 5;
  if (percent == 0) return 255;
  // Both conversions round down, and 101 makes up for it: 50 gives 51 * 255 / 100 = 130, which
  // OpacityToPercent turns back into 50. With 100 it would be 127, shown as 51.
  return (101 - percent) * 255 / 100;
}

int ChooseDisplayFont(HWND owner) {
  LOGFONTW font = {};
  lstrcpynW(font.lfFaceName, WideText<LF_FACESIZE>(gSettings.FontName), LF_FACESIZE);
  font.lfHeight = LONG(uint32_t(gSettings.FontSize));
  font.lfWeight = LONG(uint32_t(gSettings.FontWeight));
  font.lfItalic = BYTE(gSettings.FontStyle & 0xFF);
  CHOOSEFONTW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.hInstance = GetModuleHandleW(nullptr);
  dialog.lpLogFont = &font;
  dialog.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  if (!CallChooseFont(&dialog)) return 0;
  Narrow(font.lfFaceName, gSettings.FontName, PathWidth);
  // The dialog returns a negative character height; the display takes its complement.
  gSettings.FontSize = ~uint32_t(font.lfHeight);
  gSettings.FontWeight = uint32_t(font.lfWeight);
  gSettings.FontStyle = font.lfItalic ? 1 : 0;
  return 1;
}

uint32_t ChooseDisplayColour(HWND owner, SharedWord& colour) {
  CHOOSECOLORW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.hInstance = reinterpret_cast<HWND>(GetModuleHandleW(nullptr));
  dialog.rgbResult = colour;
  dialog.lpCustColors = reinterpret_cast<COLORREF*>(gSettings.CustomColours);
  dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!CallChooseColor(&dialog)) return NoColourChosen;
  colour = dialog.rgbResult & 0x00FFFFFF;
  return colour;
}

INT_PTR CALLBACK ViewPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnViewCommand(page, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_PAINT:
      PaintColourSwatches(page);
      return TRUE;
  }
  return HandlePageMessage(page, message, lParam, true, StoreViewPage);
}
