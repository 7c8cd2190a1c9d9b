#include "times_page.h"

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
  return HandlePageMessage(page, message, lParam, true, StoreTimesPage);
}
