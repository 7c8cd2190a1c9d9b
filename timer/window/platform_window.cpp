// The window side of the core's platform seam: what the count engine asks of the main
// window. The count thread calls some of these too; they only send or post to the window.
#include "alarm.h"
#include "display.h"
#include "main_window.h"
#include "options.h"
#include "platform.h"
#include "question_box.h"
#include "resource.h"
#include "tooltip.h"

// Setting a control's text sends it a message, so a call from another thread waits until the main
// thread handles it.
void PlatformSetStartStopCaption(const char* text) { SetDlgItemTextA(Window.Main, Command::StartStop, text); }

void PlatformSetDirectionCaption(const char* text) {
  SetDlgItemTextA(Window.Main, Command::Reverse, text);
  // Tells screen readers that the name of the window's client object has changed, so that they ask
  // for it again.
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Window.Main, OBJID_CLIENT, CHILDID_SELF);
}

void PlatformApplyButtonVisibility() {
  if (Window.Main) ApplyButtonVisibility(Window.Main);
}

uint32_t PlatformWindowState() { return Window.State; }

// Goes through the published copy of the rectangle, which lets the count thread call it without
// reading Layout.
void PlatformRepaintTimeText() { InvalidateTimeRect(Window.Main); }

void PlatformAnnounceDisplay() { NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Window.Main, OBJID_CLIENT, CHILDID_SELF); }

void PlatformRepaintWindow(bool erase) { InvalidateRect(Window.Main, nullptr, erase ? TRUE : FALSE); }

void PlatformSetWindowTitle(const char* text) { SetWindowTextA(Window.Main, text); }

void PlatformMinimiseWindow() { ShowWindow(Window.Main, SW_MINIMIZE); }

void PlatformRebuildSystemMenu() { RebuildSystemMenu(); }

void PlatformStringsLoaded() {
  // Without a main window there are no tooltips or system menu to renew.
  if (!Window.Main) return;
  RenewTooltipTexts(Window.Tooltips);
  RenewSystemMenu();
}

void PlatformCloseSound() { StopAlarmSound(); }

// Leaves placement untouched when there is no window or the query fails, so the caller's earlier
// values stand. The record is copied whole as 11 words of 32 bits, which the assertion checks.
void PlatformGetWindowPlacement(int32_t placement[11]) {
  WINDOWPLACEMENT record{};
  record.length = sizeof record;
  if (!Window.Main || !GetWindowPlacement(Window.Main, &record)) return;
  static_assert(sizeof record == 11 * sizeof(int32_t));
  CopyMemory(placement, &record, sizeof record);
}

void PlatformOpenReadMe() { OpenReadMe(); }

uint32_t PlatformAskQuestion(const Question& question) { return AskQuestion(nullptr, question); }
