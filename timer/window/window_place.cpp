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

// A timer opens cascaded from the others, not on top of one: shifts steps down and right,
// then a step more while another timer's window is there; a step is a caption's height,
// and one that would leave the primary screen's work area goes back to its top left.
void MoveClearOfOtherTimers(HWND window, RECT& place, uint32_t shifts) {
  int step = WindowSystemMetric(window, SM_CYCAPTION) + WindowSystemMetric(window, SM_CYSIZEFRAME);
  RECT work;
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return;
  for (uint32_t moves = 0; moves < shifts + MostTimers; ++moves) {
    if (moves >= shifts && !OtherTimerAt(window, place.left, place.top, step)) return;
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
  // Without a stored place, timer n opens n - 1 steps from the middle of the screen, so
  // that timers started together (the kept counts brought back) open apart.
  uint32_t shifts = 0;
  if (!gSettings.RememberPosition || placement.length != sizeof placement) {
    placement.length = sizeof placement;
    GetWindowPlacement(window, &placement);
    uint32_t number = TimerNumber();
    shifts = number <= MostTimers ? number - 1 : 0;
  }
  placement.showCmd = SW_SHOWNORMAL;
  MoveClearOfOtherTimers(window, placement.rcNormalPosition, shifts);
  SetWindowPlacement(window, &placement);
}
