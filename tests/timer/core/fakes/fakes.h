// Stand-ins for the parts of the core's seam that a test drives by hand: the tick and
// the local clock, the main window, the question box and the strings file's message.
#pragma once
#include <cstdint>
#include <string>

extern uint32_t FakeTick;         // PlatformTick's value
extern uint32_t FakeClockSecond;  // PlatformLocalTime's values
extern uint32_t FakeClockMillisecond;
extern int64_t FakeUtcNow;           // PlatformUtcNow's value
extern int32_t FakeLocalOffsetMinutes;  // local time less UTC, for PlatformLocalClockAt
extern uint32_t FakePauses;             // PlatformPause calls; each moves FakeTick on
extern void (*FakePauseHook)();         // called at each PlatformPause when set
// The timer numbers running timers hold (bit n - 1 for number n); PlatformClaimTimer
// adds to it.
extern uint32_t FakeHeldTimers;
// PlatformDisplayLanguage's locale name in the native tests ("en-US"; the Win32 side asks
// Windows).
extern std::string FakeDisplayLanguage;

// What the window functions were asked to do.
struct FakeWindowRecord {
  std::string startStopCaption;
  std::string directionCaption;
  std::string title;
  uint32_t titleChanges;
  uint32_t repaints;
  uint32_t erasingRepaints;
  uint32_t buttonVisibility;
  uint32_t minimised;
  uint32_t systemMenu;
  uint32_t stringsLoaded;   // PlatformStringsLoaded calls
  uint32_t stringsProblems;  // PlatformStringsProblem calls
  std::string lastStringsProblem;
  uint32_t soundsClosed;
  uint32_t readMeOpened;
  uint32_t state;           // what PlatformWindowState answers
  uint32_t timeRepaints;    // PlatformRepaintTimeText calls
  uint32_t announcements;   // PlatformAnnounceDisplay calls
  uint32_t countWakes;      // PlatformWakeCountThread calls
  uint32_t questionsShown;
  std::string lastQuestion;
  uint32_t lastQuestionMode;
  uint32_t questionAnswer;  // the answer of the next question box (1 or 2)
  int32_t placement[11];    // what PlatformGetWindowPlacement hands out
};
extern FakeWindowRecord FakeWindow;

// Clears the record, the tick, the clock and the pauses.
void ResetFakes();
