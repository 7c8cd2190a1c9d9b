// The count engine: set time, elapsed time, start, stop, reset, reverse and the tick.
// All state is shared 32-bit words; every difference of ticks is taken modulo 2^32.
#pragma once
#include <cstdint>

#include "settings.h"
#include "shared.h"

// The count and its time-up, shared by the main thread, the count thread and the time-up
// window thread. The engine below, the count thread and the main window's commands write
// it; the display reads it.
struct CountState {
  SharedWord Running;        // 1 while the count runs
  SharedWord Start;          // running: the tick of raw elapsed 0; stopped: the elapsed ms
  SharedWord Offset;         // ms added to the raw elapsed time
  SharedWord Target;         // the time counted down from, or up to
  SharedWord TimeUpPending;  // 1 from a time-up that stopped the count until acknowledged
  SharedWord RepeatCount;    // repetitions done in the current time-up sequence
  SharedWord FlashPhase;     // 0 no flash; 1 and 2 alternate while flashing
  SharedWord TimeUpTextOverride;  // 1 when the command line gave the time-up text
  // A kept count whose end passed while the program was not running: 1 + the local
  // minute of the day it was due, until its time-up comes (TimeUpDue then), else 0.
  SharedWord LateDue;
  // 1 + the local minute of the day the time-up in force was due, when it came late;
  // 0 for one on time. Cleared by the next time-up, start, stop or acknowledgement.
  SharedWord TimeUpDue;
};
extern CountState gCount;

// Set times lie between these two (ms).
constexpr uint32_t ShortestSetTime = 3000;
constexpr uint32_t LongestSetTime = 4294967000u;
// The longest a count runs up: there it stops, showing this time, rather than wrap round
// to 0. It leaves room below 2^32 ms for the pass that stops it to come a little late.
constexpr uint32_t LongestCount = LongestSetTime;
// A count whose target is this or less never goes on by itself after time-up.
constexpr uint32_t ShortestGoOnTarget = 2000;
// A time-up found this long or longer after its moment (the machine slept through it)
// notes when it was due.
constexpr uint32_t LateTimeUp = 60000;

// 1 + the local minute of the day of the UTC moment (ms since 1970): how gCount.LateDue
// and gCount.TimeUpDue name the minute a time-up was due.
uint32_t DueMinuteAt(int64_t moment);

// Milliseconds of the given time, the seconds total kept between 3 and 4,294,967 and the
// sum with extraMs capped at 4,294,967,295.
uint32_t ComposeTime(uint32_t days, uint32_t hours, uint32_t minutes, uint32_t seconds, uint32_t extraMs);

// The time a selector stands for: below PresetCount the preset of that place; anything
// else the time itself (ms).
uint32_t SelectorTime(uint32_t selector);
// A saved selector keeps its meaning only while no set time can be mistaken for a preset.
static_assert(PresetCount <= ShortestSetTime, "a selector below PresetCount must never be a set time");
// Makes the selector's time the target and the last time set, and shows it (a count up
// shows "0"). Any thread may select; each selection is made whole.
void SelectTimeOf(uint32_t selector);
// SelectTimeOf(gSettings.TimeSelector): the selected preset or set time.
void SelectTime();
// SelectTimeOf(gSettings.LastSetTime), with the last time set read within the selection.
void SelectLastSetTime();
// SelectTimeOf(selector), then the elapsed time that goes with the new target.
void SetTimeOf(uint32_t selector);
void SetTime();  // SetTimeOf(gSettings.TimeSelector)
void StartCount();
// Runs a stopped count on from elapsed ms, as StartCount does without its auto reset and
// auto minimise: a kept count coming back at start-up. lateDue becomes gCount.LateDue
// before the count runs (0 for a count whose end has not passed).
void ResumeCount(uint32_t elapsed, uint32_t lateDue);
void StopCount();
void AcknowledgeTimeUp();
void ResetCount();
void ReverseCount();
void SyncToClock();
void ApplyThenAction();
void FlipDirection();
// Interface string 16 ("Up") or 17 ("Down") as the direction button shows it.
const char* DirectionCaption();
// Elapsed ms of the count now (running or stopped).
uint32_t ElapsedTime();
// True when the count ends at its target: it runs down, or up until the set time.
bool CountEndsAtTarget();
// What TimeToTimeUp says when no time-up lies ahead.
constexpr uint32_t NoTimeUp = 0xFFFFFFFF;
// Milliseconds from now until a tick finds the time up (the elapsed time past the target),
// or finds a count up at LongestCount: 0 when it would now; NoTimeUp while the count is
// stopped.
uint32_t TimeToTimeUp();
// Milliseconds from now until the display text of the running count changes (see
// TimeToTextChange); NoTimeUp while the count is stopped.
uint32_t TimeToShownChange();

enum TickResult : uint32_t {
  TickNotUp = 0,     // TimeText formatted, title followed while minimised, system menu rebuilt
  TickContinue = 1,  // time is up and the count goes on by itself
  TickStop = 2,      // time is up and the count stops and waits for an acknowledgement
};
// One tick of a running count. At time-up it moves gCount.Start forward by the target just
// reached, puts a late time-up's due minute in force (a kept count's, or that of a time-up
// found LateTimeUp or more after its moment), and says which way the count goes on; the
// count thread runs the steps of that
// way (ApplyThenAction when it continues by itself; Running, Start and TimeUpPending when
// it stops and waits). A count up that has reached LongestCount stops there, showing it.
// titleRewritten is the caller's own: the tick at which the minimised window's title was
// last rewritten, which happens at most about every 100 ms.
TickResult CountTick(uint32_t& titleRewritten);
