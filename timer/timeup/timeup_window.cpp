// The time-up window: a question box on a thread of its own, and what follows its answer.
#include "count_thread.h"
#include "alarm.h"
#include "count.h"
#include "interface_strings.h"
#include "string_slots.h"
#include "question_box.h"
#include "resource.h"
#include "settings.h"
#include "shared.h"
#include "time_up_text.h"

namespace {

struct TimeUpWindowRequest {
  HWND owner;
  bool continuing;  // opened by a count that goes on by itself
};

constexpr uint32_t ContinuingAutoClose = 3;  // seconds

// Posts the StartStop that acknowledges the time-up. The main thread runs it when it
// comes to it; a selection made here meanwhile and the one the acknowledgement makes are
// each made whole, and the commands posted after this one run after it.
void Acknowledge(HWND owner) { PostMainCommand(owner, Command::StartStop); }

// "Repeat Time": acknowledge, then start again on the last time set, whatever preset was
// selected.
void RepeatTime(HWND owner) {
  Acknowledge(owner);
  SelectLastSetTime();
  PostMainCommand(owner, Command::StartStop);
}

void FollowUp(HWND owner, bool continuing, uint32_t answer) {
  if (gSettings.ThenAction == ThenStop && answer == SecondButtonAnswer) {
    RepeatTime(owner);
  } else if (gSettings.WaitForButton == 1) {
    gSettings.AlarmActive = 0;
    gCount.FlashPhase = 0;
    Acknowledge(owner);
    if (answer == FirstButtonAnswer) ContinueAfterTimeUp(owner);
  } else if (!continuing || answer == SecondButtonAnswer) {
    // A count that goes on by itself keeps running when the window is dismissed or closes
    // by itself; only "Stop Repeat" stops it.
    PostMainCommand(owner, Command::StartStop);
  }
  if (gAlarm.SoundWindow.load()) PostMainCommand(owner, Command::TerminateSound);
}

DWORD WINAPI TimeUpWindowThread(LPVOID parameter) {
  TimeUpWindowRequest request = *static_cast<TimeUpWindowRequest*>(parameter);
  HeapFree(GetProcessHeap(), 0, parameter);

  // The box shows this copy: the main thread may change TimeUpText while it is open.
  char text[TimeUpTextCapacity];
  ComposeTimeUpText(text);
  Question question;
  question.text = text;
  question.firstButton = "OK";
  question.secondButton = InterfaceString(gSettings.ThenAction == ThenStop ? StrRepeatTime : StrStopRepeat);
  question.mode = LargeMessageMode;
  question.onTop = gSettings.OnTopAlarm != 0;
  question.autoClose = request.continuing ? ContinuingAutoClose : 0;
  uint32_t answer = AskQuestion(request.owner, question);

  InvalidateRect(request.owner, nullptr, TRUE);
  FollowUp(request.owner, request.continuing, answer);
  return 0;
}

}  // namespace

void StartTimeUpWindow(HWND mainWindow, bool continuing) {
  // The request lives on the process heap until the window thread has taken its copy
  // (the C++ heap's nothrow form would bring the exception runtime along).
  auto* request = static_cast<TimeUpWindowRequest*>(HeapAlloc(GetProcessHeap(), 0, sizeof(TimeUpWindowRequest)));
  if (!request) return;
  *request = TimeUpWindowRequest{mainWindow, continuing};
  HANDLE thread = CreateThread(nullptr, 0, TimeUpWindowThread, request, 0, nullptr);
  if (thread) {
    CloseHandle(thread);
  } else {
    HeapFree(GetProcessHeap(), 0, request);
  }
}
