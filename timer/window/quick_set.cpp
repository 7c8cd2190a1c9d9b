// The quick-set window: a modal grid of durations placed under the mouse pointer. A
// duration button's id is 1200 plus its minutes.
#include "quick_set.h"

#include "count.h"
#include "kept_count.h"
#include "settings.h"
#include "resource.h"
#include "dpi.h"
#include "main_window.h"

namespace {

constexpr int PointerOffset = 50;  // pixels at 96 DPI left of and above the pointer

// The dialog's top left corner goes up and left of the pointer, unclamped: near the
// screen's top left corner the grid lies partly off-screen.
void PlaceUnderPointer(HWND dialog) {
  POINT pointer{};
  GetCursorPos(&pointer);
  int offset = ScalePixels(dialog, PointerOffset);
  SetWindowPos(dialog, HWND_TOPMOST, pointer.x - offset, pointer.y - offset, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE);
}

INT_PTR CALLBACK QuickSetProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      PlaceUnderPointer(dialog);
      return TRUE;
    case WM_COMMAND: {
      UINT id = LOWORD(wParam);
      // Other ids (1 from the Enter key) leave the grid open.
      if (id != IDCANCEL && id <= IDC_QUICKSET_FIRST) return TRUE;
      EndDialog(dialog, id);
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

uint32_t ShowQuickSet(HWND owner) {
  INT_PTR closed = DialogBoxParamW(gWindow.Instance, MAKEINTRESOURCEW(IDD_QUICKSET), owner,
                                   QuickSetProc, 0);
  // The dialog's result is the chosen id (2 or more); 0 or -1: the grid could not open.
  return closed <= 0 ? IDCANCEL : static_cast<uint32_t>(closed);
}

void ApplyQuickSetChoice(HWND window, uint32_t id) {
  if (id <= IDC_QUICKSET_FIRST) return;
  // The chosen duration becomes the last time set; the preset selection stays as it was.
  SetTimeOf((id - IDC_QUICKSET_FIRST) * 60000);
  KeepCount();
  // A running count keeps running with the new time.
  if (gSettings.QuickSetAutoStart && !gCount.Running) PostMessageW(window, WM_COMMAND, Command::StartStop, 0);
}

void OnLeftButtonUp(HWND window) {
  if (gCount.TimeUpPending) {
    PostMessageW(window, WM_COMMAND, Command::StartStop, 0);  // acknowledges the time-up
    return;
  }
  if (!gSettings.QuickSetOnClick) return;
  ApplyQuickSetChoice(window, ShowQuickSet(window));
}
