#include "times_page.h"

#include "count.h"
#include "page_controls.h"
#include "resource.h"
#include "settings.h"

namespace {

constexpr uint32_t UnitSizes[5] = {86400000, 3600000, 60000, 1000, 1};

// Composes preset r (0 to 2) from its five fields; an empty field counts as 0.
uint32_t ReadPreset(HWND page, int r) {
  uint32_t units[5];
  for (int u = 0; u < 5; ++u) units[u] = ReadFieldNumber(page, IDC_OPT_PRESET_FIELDS + 3 * u + r);
  return ComposeTime(units[0], units[1], units[2], units[3], units[4]);
}

void StoreTimesPage(HWND page) {
  gSettings.PresetOne = ReadPreset(page, 0);
  gSettings.PresetTwo = ReadPreset(page, 1);
  gSettings.PresetThree = ReadPreset(page, 2);
}

}  // namespace

void SetTimeFields(HWND page, uint32_t time, int firstId) {
  for (int u = 0; u < 5; ++u) {
    uint32_t unit = time / UnitSizes[u];
    time -= unit * UnitSizes[u];
    if (unit != 0)
      SetDlgItemInt(page, firstId + 3 * u, unit, FALSE);
    else
      SetDlgItemTextW(page, firstId + 3 * u, L"");
  }
}

INT_PTR CALLBACK TimesPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
  return HandlePageMessage(page, message, lParam, true, StoreTimesPage);
}
