// The main window's side of the seam and the question box, recorded instead of shown.
#include <cstring>

#include "fakes.h"
#include "platform.h"

// Lets core code run without a window. The functions count a call, keep the latest text or hand
// back a value that the test put into FakeWindow beforehand. ResetFakes also sets back the
// variables of fake_clock.cpp, though not FakeDisplayLanguage.
FakeWindowRecord FakeWindow;

void ResetFakes() {
  FakeWindow = FakeWindowRecord{};
  // The cleared record would answer 0, which is not one of the two answers.
  FakeWindow.questionAnswer = 1;
  FakeTick = 0;
  FakeClockSecond = 0;
  FakeClockMillisecond = 0;
  FakeUtcNow = 0;
  FakeLocalOffsetMinutes = 0;
  FakePauses = 0;
  FakePauseHook = nullptr;
  FakeHeldTimers = 0;
}

uint32_t PlatformAskQuestion(const Question& question) {
  FakeWindow.questionsShown += 1;
  // A std::string must not be made from a null pointer.
  FakeWindow.lastQuestion = question.text == nullptr ? "" : question.text;
  FakeWindow.lastQuestionMode = question.mode;
  return FakeWindow.questionAnswer;
}

void PlatformStringsProblem(const char* message) {
  FakeWindow.stringsProblems += 1;
  FakeWindow.lastStringsProblem = message;
}
void PlatformOpenReadMe() { FakeWindow.readMeOpened += 1; }
void PlatformSetStartStopCaption(const char* text) { FakeWindow.startStopCaption = text; }
void PlatformSetDirectionCaption(const char* text) { FakeWindow.directionCaption = text; }
void PlatformApplyButtonVisibility() { FakeWindow.buttonVisibility += 1; }
void PlatformRepaintWindow(bool erase) {
  FakeWindow.repaints += 1;
  FakeWindow.erasingRepaints += erase ? 1 : 0;
}
void PlatformSetWindowTitle(const char* text) {
  FakeWindow.title = text;
  FakeWindow.titleChanges += 1;
}
uint32_t PlatformWindowState() { return FakeWindow.state; }
void PlatformRepaintTimeText() { FakeWindow.timeRepaints += 1; }
void PlatformAnnounceDisplay() { FakeWindow.announcements += 1; }
void PlatformWakeCountThread() { FakeWindow.countWakes += 1; }
void PlatformMinimiseWindow() { FakeWindow.minimised += 1; }
void PlatformRebuildSystemMenu() { FakeWindow.systemMenu += 1; }
void PlatformStringsLoaded() { FakeWindow.stringsLoaded += 1; }
void PlatformCloseSound() { FakeWindow.soundsClosed += 1; }
void PlatformGetWindowPlacement(int32_t placement[11]) {
  // The size comes from the record, since an array parameter is only a pointer: 11 words of 4
  // bytes, 44 in all.
  std::memcpy(placement, FakeWindow.placement, sizeof FakeWindow.placement);
}
