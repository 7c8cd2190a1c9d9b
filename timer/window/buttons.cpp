// The main window's creation step: six push buttons along the top edge, the tooltip
// window that explains them, the first time text and the count thread.
#include <windows.h>
#include <commctrl.h>

#include "count.h"
#include "display.h"
#include "dpi.h"
#include "interface_strings.h"
#include "string_slots.h"
#include "main_window.h"
#include "count_thread.h"
#include "power.h"
#include "tooltip.h"
#include "resource.h"
#include "settings.h"
#include "time_text.h"
#include "window_text.h"


namespace {

struct ButtonSpec {
  int id;
  int left;
  int width;
  StringSlot tip;
};

// In the order of creation; the row spans 3 to 418 pixels.
constexpr ButtonSpec Buttons[] = {
    {Command::StartStop, 3, 70, StrStartStopTip}, {Command::Reset, 74, 70, StrResetTip},
    {Command::Reverse, 172, 60, StrReverseTip},   {Command::Options, 234, 60, StrOptionsTip},
    {Command::Help, 296, 60, StrHelpTip},         {Command::About, 358, 60, StrAboutTip},
};
constexpr int ButtonTop = 3;
constexpr int ButtonHeight = 25;

const char* ButtonCaption(int id) {
  switch (id) {
    case Command::StartStop: return InterfaceString(StrStart);
    case Command::Reset: return InterfaceString(StrReset);
    case Command::Reverse: return DirectionCaption();
    case Command::Options: return InterfaceString(StrOptions);
    case Command::Help: return InterfaceString(StrHelp);
  }
  return AboutCaption;
}

// The buttons take the font of dialogs rather than the system font of a bare window, as
// other programs' controls do; its narrower captions fit the buttons in every language.
void CreateButtons(HWND window) {
  for (const ButtonSpec& button : Buttons) {
    HWND control = CreateWindowExW(0, L"Button", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP,
                    ScalePixels(window, button.left), ScalePixels(window, ButtonTop),
                    ScalePixels(window, button.width), ScalePixels(window, ButtonHeight), window,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)), gWindow.Instance, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  }
  RenewButtonCaptions(window);
}

// The last time set comes back on the display, unless the command line set a time.
void ShowFirstTimeText() {
  if (gCount.Target != 0) {
    if (gSettings.CountDirection == CountUp) SetTimeText("0");
    else FormatTime(gCount.Target, gTimeText.Text);
    return;
  }
  SelectLastSetTime();
}

}  // namespace

void RenewButtonCaptions(HWND window) {
  for (const ButtonSpec& button : Buttons) SetItemUtf8(window, button.id, ButtonCaption(button.id));
}

void PlaceButtons(HWND window) {
  for (const ButtonSpec& button : Buttons) {
    SetWindowPos(GetDlgItem(window, button.id), nullptr, ScalePixels(window, button.left),
                 ScalePixels(window, ButtonTop), ScalePixels(window, button.width),
                 ScalePixels(window, ButtonHeight), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void OnCreate(HWND window) {
  gWindow.Main = window;
  CreateButtons(window);
  if (!gWindow.Tooltips) gWindow.Tooltips = CreateTooltipWindow(gWindow.Instance);
  for (const ButtonSpec& button : Buttons)
    AddControlTooltip(gWindow.Tooltips, window, button.id, InterfaceString(button.tip));
  gCount.RepeatCount = 0;
  ApplyHighContrast(window, SystemHighContrast());
  ShowFirstTimeText();
  AnchorClocks();
  StartCountThread(window);
}

void ApplyButtonVisibility(HWND window) {
  bool visible = !(gSettings.HideButtons && gCount.Running);
  for (const ButtonSpec& button : Buttons) ShowWindow(GetDlgItem(window, button.id), visible ? SW_SHOWNA : SW_HIDE);
  LayoutDisplay(window);
  gTimeText.Changed = 2;
  InvalidateRect(window, nullptr, TRUE);
}
