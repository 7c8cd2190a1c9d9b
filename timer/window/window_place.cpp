// Where the main window opens: the stored placement (RememberPosition; for a kept count,
// where its window was), else where it was made, moved clear of other timers' windows.
#include "startup.h"

#include "dpi.h"
#include "main_window.h"
#include "settings.h"
#include "timers.h"

namespace {

// Whether another timer's window has the corner of its normal place within half a step
// of (left, top). Normal places are in the work area's coordinates, as the placement is.
bool OtherTimerAt(HWND window, LONG left, LONG top, int step) {
  for (HWND other = nullptr; (other = FindWindowExW(nullptr, other, MainWindowClass, nullptr)) != nullptr;) {
    WINDOWPLACEMENT placement;
    placement.length = sizeof placement;
    if (other == window || !GetWindowPlacement(other, &placement)) continue;
    const RECT& place = placement.rcNormalPosition;
    if (labs(place.left - left) < step / 2 && labs(place.top - top) < step / 2) return true;
  }
  return false;
}

// A new timer opens cascaded from the others, not on top of one: a step down and right, a
// caption's height, while another timer's window is there; back to the work area's top
// left corner where the next step would leave the primary screen's work area.
void MoveClearOfOtherTimers(HWND window, RECT& place) {
  int step = WindowSystemMetric(window, SM_CYCAPTION) + WindowSystemMetric(window, SM_CYSIZEFRAME);
  RECT work;
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return;
  for (uint32_t moves = 0; moves < MostTimers && OtherTimerAt(window, place.left, place.top, step); ++moves) {
    OffsetRect(&place, step, step);
    if (place.right > work.right - work.left || place.bottom > work.bottom - work.top)
      OffsetRect(&place, -place.left, -place.top);
  }
}

}  // namespace

void PlaceMainWindow(HWND window) {
  WINDOWPLACEMENT placement{};
  static_assert(sizeof placement == sizeof gSettings.WindowPlacement);
  CopyMemory(&placement, gSettings.WindowPlacement, sizeof placement);
  if (!gSettings.RememberPosition || placement.length != sizeof placement) {
    placement.length = sizeof placement;
    GetWindowPlacement(window, &placement);
  }
  placement.showCmd = SW_SHOWNORMAL;
  MoveClearOfOtherTimers(window, placement.rcNormalPosition);
  SetWindowPlacement(window, &placement);
}
