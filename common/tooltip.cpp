// Tooltips for dialog and window controls.
#include "tooltip.h"

#include <commctrl.h>

#include "wide.h"

HWND CreateTooltipWindow(HINSTANCE instance) {
  return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
}

void AddControlTooltip(HWND tooltips, HWND parent, int id, const char* text) {
  HWND control = GetDlgItem(parent, id);
  if (!control || !tooltips) return;
  Wide wide(text);  // the tooltip window keeps a copy
  TOOLINFOW tool{};
  // The V2 size reaches as far as lParam, which RenewTooltipTexts depends on.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  // TTF_IDISHWND makes uId a window handle, so the control's whole area is the tool; TTF_SUBCLASS
  // lets the tooltip window catch the control's mouse messages itself, with no relaying by the
  // parent.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = control;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.hinst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  tool.lpszText = wide.Writable();
  tool.lParam = reinterpret_cast<LPARAM>(text);  // where RenewTooltipTexts reads it again
  SendMessageW(tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void RenewTooltipTexts(HWND tooltips) {
  if (!tooltips) return;
  auto count = static_cast<int>(SendMessageW(tooltips, TTM_GETTOOLCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t copy[1024] = L"";  // the tool's present text arrives here; only its address is used
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.lpszText = copy;
    // A tool added with a null text has lParam 0 and is skipped, as there is no address to read.
    if (!SendMessageW(tooltips, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&tool)) || tool.lParam == 0) continue;
    Wide renewed(reinterpret_cast<const char*>(tool.lParam));
    // Only the text pointer changes: hwnd and uId, as the enumeration filled them in, tell
    // TTM_UPDATETIPTEXTW which tool is meant.
    tool.lpszText = renewed.Writable();
    SendMessageW(tooltips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}
