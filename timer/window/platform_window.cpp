// The window side of the core's platform seam: what the count engine asks of the main
// window. The count thread calls some of these too; they only send or post to the window.
#include "alarm.h"
#include "count_thread.h"
#include "display.h"
#include "main_window.h"
#include "options.h"
#include "platform.h"
#include "question_box.h"
#include "resource.h"
#include "tooltip.h"
#include "tray.h"
#include "window_text.h"

// Passes the core's requests on to the window held in gWindow, or to the count thread, alarm
// sound, ReadMe and question box. Where gWindow.Main is tested, a null handle makes the call do
// nothing, so the core may ask before the window exists.
void PlatformSetStartStopCaption(const char* text) { SetItemUtf8(gWindow.Main, Command::StartStop, text); }

void PlatformSetDirectionCaption(const char* text) {
  SetItemUtf8(gWindow.Main, Command::Reverse, text);
  // Tells screen readers that the name of the window's client area changed, not just a button's
  // caption.
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, gWindow.Main, OBJID_CLIENT, CHILDID_SELF);
}

void PlatformApplyButtonVisibility() {
  if (gWindow.Main) ApplyButtonVisibility(gWindow.Main);
}

uint32_t PlatformWindowState() { return gWindow.State; }

bool PlatformWindowInFront() { return WindowInFront(gWindow.Main); }

void PlatformRepaintTimeText() { RepaintTimeText(gWindow.Main); }

void PlatformWakeCountThread() { WakeCountThread(); }

void PlatformAnnounceDisplay() { NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, gWindow.Main, OBJID_CLIENT, CHILDID_SELF); }

void PlatformRepaintWindow(bool erase) { InvalidateRect(gWindow.Main, nullptr, erase ? TRUE : FALSE); }

void PlatformSetWindowTitle(const char* text) { SetTimerTitle(gWindow.Main, text); }

void PlatformMinimiseWindow() { ShowWindow(gWindow.Main, SW_MINIMIZE); }

void PlatformRebuildSystemMenu() { RebuildSystemMenu(); }

void PlatformStringsLoaded() {
  if (!gWindow.Main) return;
  RenewButtonCaptions(gWindow.Main);
  RenewTooltipTexts(gWindow.Tooltips);
  // RebuildSystemMenu would skip an unchanged entry and so leave its text in the old language.
  RenewSystemMenu();
}

void PlatformCloseSound() { StopAlarmSound(); }

// Fills placement with a raw WINDOWPLACEMENT: three UINTs, two POINTs and a RECT make 11 values.
// Without a window, or when the call fails, the caller's array stays untouched.
void PlatformGetWindowPlacement(int32_t placement[11]) {
  WINDOWPLACEMENT record{};
  record.length = sizeof record;
  if (!gWindow.Main || !GetWindowPlacement(gWindow.Main, &record)) return;
  static_assert(sizeof record == 11 * sizeof(int32_t));
  CopyMemory(placement, &record, sizeof record);
}

void PlatformOpenReadMe() { OpenReadMe(); }

uint32_t PlatformAskQuestion(const Question& question) { return AskQuestion(nullptr, question); }
