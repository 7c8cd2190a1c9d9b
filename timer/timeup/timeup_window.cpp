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

#include <atomic>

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

// The time-up window's question, as the settings stand at the time-up. text: its buffer
// of TimeUpTextCapacity, a copy, as the main thread may change TimeUpText meanwhile.
Question TimeUpQuestion(bool continuing, char* text) {
  ComposeTimeUpText(text);
  Question question;
  question.text = text;
  question.firstButton = "OK";
  question.secondButton = InterfaceString(gSettings.ThenAction == ThenStop ? StrRepeatTime : StrStopRepeat);
  question.mode = LargeMessageMode;
  question.onTop = gSettings.OnTopAlarm != 0;
  question.autoClose = continuing ? ContinuingAutoClose : 0;
  return question;
}

// After the answer: the main window repainted whole, then what the answer asks for.
void AfterAnswer(HWND owner, bool continuing, uint32_t answer) {
  InvalidateRect(owner, nullptr, TRUE);
  FollowUp(owner, continuing, answer);
}

DWORD WINAPI TimeUpWindowThread(LPVOID parameter) {
  TimeUpWindowRequest request = *static_cast<TimeUpWindowRequest*>(parameter);
  HeapFree(GetProcessHeap(), 0, parameter);
  char text[TimeUpTextCapacity];
  uint32_t answer = AskQuestion(request.owner, TimeUpQuestion(request.continuing, text));
  AfterAnswer(request.owner, request.continuing, answer);
  return 0;
}

// Opens the time-up window on a thread made now (when none was made ahead).
void StartTimeUpWindowThread(HWND mainWindow, bool continuing) {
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

// ---- The time-up window made ahead ----
// While a count runs, a thread of its own holds the next time-up window made and hidden,
// so that at the time-up showing it is all that is left to do. It waits for its signal,
// keeping the hidden box's messages flowing, then asks the box as the thread above does.

struct ReadyWindow {
  HWND owner;             // the main window the box was made over
  HANDLE show;            // set when the box is to be shown, or to go (owner 0 then)
  std::atomic<uint32_t> continuing;
};
// The ready window, taken by the time-up that shows it; nullptr while none is ready.
std::atomic<ReadyWindow*> Ready{nullptr};
// Set while a thread makes the next ready window.
std::atomic<bool> Making{false};

void FreeReadyWindow(ReadyWindow* ready) {
  if (ready->show) CloseHandle(ready->show);
  HeapFree(GetProcessHeap(), 0, ready);
}

// Waits for the show signal, handling the hidden box's messages. False when the box went
// first (its owner was destroyed) and is no longer offered.
bool WaitForShow(ReadyWindow* ready, const PreparedQuestion& box) {
  for (;;) {
    DWORD woken = MsgWaitForMultipleObjects(1, &ready->show, FALSE, INFINITE, QS_ALLINPUT);
    if (woken == WAIT_OBJECT_0) return true;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    if (IsWindow(box.box)) continue;
    ReadyWindow* offered = ready;
    if (Ready.compare_exchange_strong(offered, nullptr)) return false;
    // Taken meanwhile: the show signal is on its way.
  }
}

DWORD WINAPI ReadyWindowThread(LPVOID parameter) {
  auto* ready = static_cast<ReadyWindow*>(parameter);
  // Made with the question of a time-up that stops, as the settings stand now.
  char likelyText[TimeUpTextCapacity];
  PreparedQuestion box;
  bool made = PrepareQuestion(ready->owner, TimeUpQuestion(false, likelyText), &box);
  if (made) Ready = ready;
  Making = false;
  if (!made) {
    FreeReadyWindow(ready);
    return 0;
  }
  bool shown = WaitForShow(ready, box);
  HWND owner = ready->owner;
  bool continuing = ready->continuing != 0;
  FreeReadyWindow(ready);
  if (!shown || !owner) {
    DiscardPreparedQuestion(&box);
    return 0;
  }
  char text[TimeUpTextCapacity];
  Question question = TimeUpQuestion(continuing, text);
  uint32_t answer = IsWindow(box.box) ? AskPreparedQuestion(&box, question) : AskQuestion(owner, question);
  AfterAnswer(owner, continuing, answer);
  return 0;
}

// The ready window over mainWindow, taken out of the offer; nullptr when there is none.
// One made over another main window is sent away.
ReadyWindow* TakeReadyWindow(HWND mainWindow) {
  ReadyWindow* ready = Ready.exchange(nullptr);
  if (!ready || ready->owner == mainWindow) return ready;
  ready->owner = nullptr;
  SetEvent(ready->show);
  return nullptr;
}

}  // namespace

void PrepareTimeUpWindow(HWND mainWindow) {
  ReadyWindow* ready = Ready.load();
  if ((ready && ready->owner == mainWindow) || Making.exchange(true)) return;
  // One made over a main window that is no longer the count's is sent away; one over
  // this window may have been offered since the look above.
  if (ReadyWindow* offered = TakeReadyWindow(mainWindow)) {
    Ready = offered;
    Making = false;
    return;
  }
  ready = static_cast<ReadyWindow*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(ReadyWindow)));
  if (ready) {
    ready->owner = mainWindow;
    ready->show = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  }
  HANDLE thread = ready && ready->show ? CreateThread(nullptr, 0, ReadyWindowThread, ready, 0, nullptr) : nullptr;
  if (thread) {
    CloseHandle(thread);
    return;
  }
  if (ready) FreeReadyWindow(ready);
  Making = false;
}

void StartTimeUpWindow(HWND mainWindow, bool continuing) {
  if (ReadyWindow* ready = TakeReadyWindow(mainWindow)) {
    ready->continuing = continuing ? 1 : 0;
    SetEvent(ready->show);
    return;
  }
  StartTimeUpWindowThread(mainWindow, continuing);
}
