// The window side of the core's platform seam: what the count engine asks of the main
// window. The count thread calls some of these too; they only send or post to the window.
#include "main_window.h"
#include "other_areas.h"
#include "platform.h"
#include "question_box.h"
#include "resource.h"

void PlatformSetStartStopCaption(const char* text) { SetDlgItemTextA(MainWindow, Command::StartStop, text); }

void PlatformSetDirectionCaption(const char* text) { SetDlgItemTextA(MainWindow, Command::Reverse, text); }

void PlatformApplyButtonVisibility() {
  if (MainWindow) ApplyButtonVisibility(MainWindow);
}

void PlatformRepaintWindow(bool erase) { InvalidateRect(MainWindow, nullptr, erase ? TRUE : FALSE); }

void PlatformSetWindowTitle(const char* text) { SetWindowTextA(MainWindow, text); }

void PlatformMinimiseWindow() { ShowWindow(MainWindow, SW_MINIMIZE); }

void PlatformRebuildSystemMenu() { RebuildSystemMenu(); }

void PlatformCloseSound() { StopAlarmSound(); }

void PlatformGetWindowPlacement(int32_t placement[11]) {
  WINDOWPLACEMENT record{};
  record.length = sizeof record;
  if (!MainWindow || !GetWindowPlacement(MainWindow, &record)) return;
  static_assert(sizeof record == 11 * sizeof(int32_t));
  CopyMemory(placement, &record, sizeof record);
}

void PlatformOpenReadMe() { OpenReadMe(); }

uint32_t PlatformAskQuestion(const Question& question) { return AskQuestion(nullptr, question); }
