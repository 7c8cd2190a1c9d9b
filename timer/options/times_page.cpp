#include "times_page.h"

#include <commctrl.h>

#include "count.h"
#include "page_controls.h"
#include "resource.h"
#include "settings.h"

namespace {

constexpr uint32_t UnitSizes[PresetUnitCount] = {86400000, 3600000, 60000, 1000, 1};

// Composes preset r from its five fields; an empty field counts as 0.
uint32_t ReadPreset(HWND page, int r) {
  uint32_t units[PresetUnitCount];
  for (int u = 0; u < PresetUnitCount; ++u) units[u] = ReadFieldNumber(page, PresetField(u, r));
  return ComposeTime(units[0], units[1], units[2], units[3], units[4]);
}

void StoreTimesPage(HWND page) {
  for (uint32_t r = 0; r < PresetCount; ++r) gSettings.*PresetFields[r] = ReadPreset(page, r);
}

// The first spin id of each unit; unit u's spin of preset r is UnitSpins[u] + r.
constexpr int UnitSpins[PresetUnitCount] = {IDC_OPT_DAYS_SPINS, IDC_OPT_HOURS_SPINS, IDC_OPT_MINUTES_SPINS,
                                            IDC_OPT_SECONDS_SPINS, IDC_OPT_MILLI_SPINS};
// A spin's size in dialog units, as the pages' other spins.
constexpr int SpinWidth = 11, SpinHeight = 14;
constexpr DWORD SpinStyle = WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ARROWKEYS;

// Gives each preset field its spin control, placed right after the field among the page's
// controls, with the field as its buddy, so that it stands at the field's right edge as a
// spin of the template does. Made here rather than in the template, which would carry the
// spin class's name once for each of the fifteen.
void AttachPresetSpins(HWND page) {
  RECT size{};
  size.right = SpinWidth;
  size.bottom = SpinHeight;
  MapDialogRect(page, &size);
  for (int u = 0; u < PresetUnitCount; ++u) {
    for (uint32_t r = 0; r < PresetCount; ++r) {
      HWND field = GetDlgItem(page, PresetField(u, r));
      HWND spin = CreateWindowExW(WS_EX_NOPARENTNOTIFY, UPDOWN_CLASSW, nullptr, SpinStyle, 0, 0, size.right,
                                  size.bottom, page, reinterpret_cast<HMENU>(static_cast<INT_PTR>(UnitSpins[u] + r)),
                                  GetModuleHandleW(nullptr), nullptr);
      SetWindowPos(spin, field, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(field), 0);
    }
  }
}

}  // namespace

void LoadPresetFields(HWND page) {
  for (uint32_t r = 0; r < PresetCount; ++r) {
    uint32_t time = SelectorTime(r);
    for (int u = 0; u < PresetUnitCount; ++u) {
      uint32_t unit = time / UnitSizes[u];
      time -= unit * UnitSizes[u];
      if (unit != 0)
        SetDlgItemInt(page, PresetField(u, r), unit, FALSE);
      else
        SetDlgItemTextW(page, PresetField(u, r), L"");
    }
  }
}

INT_PTR CALLBACK TimesPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) AttachPresetSpins(page);
  return HandlePageMessage(page, message, lParam, true, StoreTimesPage);
}
