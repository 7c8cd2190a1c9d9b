// Tooltips for dialog and window controls.
#include "tooltip.h"

#include <commctrl.h>

// Puts tips on controls and can send their texts again later. The window made here is what the
// other two functions work on: AddControlTooltip registers a control in it and leaves the text's
// address in the tool's lParam, and RenewTooltipTexts goes through the tools and updates each from
// that address.
HWND CreateTooltipWindow(HINSTANCE instance) {
  return CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
}

void AddControlTooltip(HWND tooltips, HWND parent, int id, const char* text) {
  HWND control = GetDlgItem(parent, id);
  if (!control || !tooltips) return;
  TOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  // The tool is the control's own window, and subclassing lets the tooltip see its mouse messages
  // without the dialog relaying them.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = control;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.hinst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
  tool.lpszText = const_cast<char*>(text);
  tool.lParam = reinterpret_cast<LPARAM>(text);  // where RenewTooltipTexts reads it again
  SendMessageA(tooltips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void RenewTooltipTexts(HWND tooltips) {
  if (!tooltips) return;
  auto count = static_cast<int>(SendMessageA(tooltips, TTM_GETTOOLCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char copy[1024] = "";  // the tool's present text arrives here; only its address is used
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.lpszText = copy;
    // A tool with no address in lParam has nothing to be read again, so it keeps its text.
    if (!SendMessageA(tooltips, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&tool)) || tool.lParam == 0) continue;
    tool.lpszText = reinterpret_cast<char*>(tool.lParam);
    SendMessageA(tooltips, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
  }
}
