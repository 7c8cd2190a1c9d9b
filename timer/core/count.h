// The count engine: set time, elapsed time, start, stop, reset, reverse and the tick.
// All state is shared 32-bit words; every difference of ticks is taken modulo 2^32.
#pragma once
#include <cstdint>

#include "shared.h"

extern SharedWord Running;        // 1 while the count runs
extern SharedWord CountStart;     // running: the tick of raw elapsed 0; stopped: the elapsed ms
extern SharedWord CountOffset;    // ms added to the raw elapsed time
extern SharedWord CountTarget;    // the time counted down from, or up to
extern SharedWord TimeUpPending;  // 1 from a time-up that stopped the count until acknowledged
extern SharedWord RepeatCount;    // repetitions done in the current time-up sequence
extern SharedWord WindowState;    // WindowNormal, WindowMinimised or WindowInTray
extern SharedWord FlashPhase;     // 0 no flash; 1 and 2 alternate while flashing
extern SharedWord TimeUpTextOverride;  // 1 when the command line gave the time-up text

enum : uint32_t { WindowNormal = 0, WindowMinimised = 5, WindowInTray = 10 };

// Set times lie between these two (ms).
constexpr uint32_t ShortestSetTime = 3000;
constexpr uint32_t LongestSetTime = 4294967000u;
// A count whose target is this or less never goes on by itself after time-up.
constexpr uint32_t ShortestGoOnTarget = 2000;

// Milliseconds of the given time, the seconds total kept between 3 and 4,294,967 and the
// sum with extraMs capped at 4,294,967,295.
uint32_t ComposeTime(uint32_t days, uint32_t hours, uint32_t minutes, uint32_t seconds, uint32_t extraMs);

// The time a selector stands for: 0, 1, 2 the presets One, Two, Three; anything else the
// time itself (ms).
uint32_t SelectorTime(uint32_t selector);
// Makes the selector's time the target and the last time set, and shows it (a count up
// shows "0"). Any thread may select; each selection is made whole.
void SelectTimeOf(uint32_t selector);
// SelectTimeOf(Settings.TimeSelector): the selected preset or set time.
void SelectTime();
// SelectTimeOf(Settings.LastSetTime), with the last time set read within the selection.
void SelectLastSetTime();
// SelectTimeOf(selector), then the elapsed time that goes with the new target.
void SetTimeOf(uint32_t selector);
void SetTime();  // SetTimeOf(Settings.TimeSelector)
void StartCount();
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

enum TickResult : uint32_t {
  TickNotUp = 0,     // TimeText formatted, title followed while minimised, system menu rebuilt
  TickContinue = 1,  // time is up and the count goes on by itself (branch A)
  TickStop = 2,      // time is up and the count stops and waits (branch B)
};
// One tick of a running count. At time-up it moves CountStart forward by the target just
// reached and says which branch follows; the count thread runs that branch's steps
// (ApplyThenAction for branch A; Running, CountStart, TimeUpPending for branch B).
TickResult CountTick();
// The count thread's title counter (ms since the minimised title was last rewritten).
extern thread_local uint32_t TitleCounter;
