// The taskbar button's progress and flashing.
#include "taskbar.h"

#include <algorithm>

#include "count.h"
#include "late_calls.h"
#include "settings.h"

TaskbarState gTaskbar{};

namespace {

// Spelled out here: taking them from the GUID library would link its whole table in.
constexpr CLSID TaskbarListClass = {0x56FDF344, 0xFD6D, 0x11D0, {0x95, 0x8A, 0x00, 0x60, 0x97, 0xC9, 0xA0, 0x90}};
constexpr IID TaskbarList3Interface = {0xEA1AFB91, 0x9E28, 0x4B86, {0x90, 0xE9, 0x9E, 0x9F, 0x8A, 0x5E, 0xEF, 0xAF}};

// What the button is to show: a state and the ms passed of the time set.
struct Progress {
  TBPFLAG state;
  uint32_t done;
  uint32_t total;
};

Progress CountProgress() {
  uint32_t target = gCount.Target;
  if (gCount.TimeUpPending) return {TBPF_ERROR, 1, 1};
  if (gSettings.CountDirection != CountDown) return {TBPF_NOPROGRESS, 0, 0};
  uint32_t elapsed = ElapsedTime();
  if (!gCount.Running && elapsed == 0) return {TBPF_NOPROGRESS, 0, 0};
  return {gCount.Running ? TBPF_NORMAL : TBPF_PAUSED, std::min(elapsed, target), target};
}

// The interface once; a system without it (before Windows 7) is not asked again.
bool FindTaskbarList() {
  if (gTaskbar.List) return true;
  if (gTaskbar.Missing) return false;
  (void)CallCoInitialize();
  void* found = nullptr;
  if (SUCCEEDED(CallCoCreateInstance(TaskbarListClass, CLSCTX_INPROC_SERVER, TaskbarList3Interface, &found))) {
    auto* list = static_cast<ITaskbarList3*>(found);
    if (SUCCEEDED(list->HrInit())) {
      gTaskbar.List = list;
      return true;
    }
    list->Release();
  }
  gTaskbar.Missing = true;
  return false;
}

void Flash(HWND window, DWORD flags) {
  FLASHWINFO info{sizeof info, window, flags, 0, 0};
  (void)(gTaskbar.Flash ? gTaskbar.Flash : FlashWindowEx)(&info);
}

void FollowWithTimer(HWND window, bool ticking) {
  if (ticking == gTaskbar.Ticking) return;
  gTaskbar.Ticking = ticking;
  if (ticking) SetTimer(window, ProgressTimer, ProgressInterval, nullptr);
  else KillTimer(window, ProgressTimer);
}

}  // namespace

void RegisterTaskbarButtonCreated() { gTaskbar.ButtonCreated = RegisterWindowMessageW(L"TaskbarButtonCreated"); }

bool IsTaskbarButtonCreated(UINT message) { return message != 0 && message == gTaskbar.ButtonCreated; }

void OnTaskbarButtonCreated(HWND window) {
  gTaskbar.ButtonMade = true;
  gTaskbar.ShownState = TBPF_NOPROGRESS;
  gTaskbar.ShownDone = 0;
  ShowCountOnTaskbar(window);
}

void ShowCountOnTaskbar(HWND window) {
  if (gTaskbar.Flashing && !gCount.TimeUpPending) {
    gTaskbar.Flashing = false;
    Flash(window, FLASHW_STOP);
  }
  Progress wanted = CountProgress();
  if (!gTaskbar.ButtonMade) return;
  if (wanted.state == gTaskbar.ShownState && wanted.done == gTaskbar.ShownDone) return;
  // Nothing to show needs no interface: the button shows nothing until asked.
  if (wanted.state == TBPF_NOPROGRESS && !gTaskbar.List) return;
  if (!FindTaskbarList()) return;
  // A value puts the button into the normal state: the state comes after it.
  if (wanted.state != TBPF_NOPROGRESS) (void)gTaskbar.List->SetProgressValue(window, wanted.done, wanted.total);
  (void)gTaskbar.List->SetProgressState(window, wanted.state);
  gTaskbar.ShownState = wanted.state;
  gTaskbar.ShownDone = wanted.done;
  FollowWithTimer(window, wanted.state == TBPF_NORMAL);
}

void FlashForTimeUp(HWND window, bool awaitsAnswer) {
  gTaskbar.Flashing = awaitsAnswer;
  Flash(window, FLASHW_TRAY | (awaitsAnswer ? FLASHW_TIMER : FLASHW_TIMERNOFG));
}
