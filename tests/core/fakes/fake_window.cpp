// The main window's side of the seam and the question box, recorded instead of shown.
#include <cstring>

#include "fakes.h"
#include "platform.h"
#include "question_box.h"

FakeWindowRecord FakeWindow;

// The question's texts, options and answer pass through these variables, not through parameters;
// each thread has its own set, so a caller must fill them on the thread that shows the box.
thread_local const char* QuestionText;
thread_local const char* FirstButtonText;
thread_local const char* SecondButtonText;
thread_local uint32_t QuestionMode;
thread_local uint32_t QuestionOnTop;
thread_local uint32_t QuestionAutoClose;
thread_local uint32_t DialogResult;

// A question is answered 1 unless the test sets another answer after this call. The question
// variables above are not touched.
void ResetFakes() {
  FakeWindow = FakeWindowRecord{};
  FakeWindow.questionAnswer = 1;
  FakeTick = 0;
  FakeClockSecond = 0;
  FakeClockMillisecond = 0;
}

// Returns at once instead of waiting for a user, and leaves the prepared answer in DialogResult,
// where the caller on this thread finds it.
void ShowQuestionBox(void*) {
  FakeWindow.questionsShown += 1;
  FakeWindow.lastQuestion = QuestionText == nullptr ? "" : QuestionText;
  DialogResult = FakeWindow.questionAnswer;
}

void ShowDialogControl(void*, int, int) {}

// Throwing keeps the code behind the call from running on after a strings file error.
void PlatformStringFileError() { throw StringFileError{}; }
void PlatformOpenReadMe() { FakeWindow.readMeOpened += 1; }
void PlatformSetStartStopCaption(const char* text) { FakeWindow.startStopCaption = text; }
void PlatformSetDirectionCaption(const char* text) { FakeWindow.directionCaption = text; }
void PlatformApplyButtonVisibility() { FakeWindow.buttonVisibility += 1; }
// An erasing repaint counts in both counters, so repaints is the total.
void PlatformRepaintWindow(bool erase) {
  FakeWindow.repaints += 1;
  FakeWindow.erasingRepaints += erase ? 1 : 0;
}
void PlatformSetWindowTitle(const char* text) {
  FakeWindow.title = text;
  FakeWindow.titleChanges += 1;
}
void PlatformMinimiseWindow() { FakeWindow.minimised += 1; }
void PlatformRebuildSystemMenu() { FakeWindow.systemMenu += 1; }
void PlatformCloseSound() { FakeWindow.soundsClosed += 1; }
void PlatformGetWindowPlacement(int32_t placement[11]) {
  std::memcpy(placement, FakeWindow.placement, sizeof FakeWindow.placement);
}
