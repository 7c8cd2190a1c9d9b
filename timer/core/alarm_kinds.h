// The alarm actions by what they are: the one place that says how each behaves, read by
// the Actions page, the count thread's time-up sequence and the actions themselves.
#pragma once
#include <cstdint>

#include "settings.h"
#include "string_slots.h"

struct AlarmKind {
  StringSlot slot;  // its entry in the Actions page's list, at the place of its number
  bool IsSound;     // it makes a sound: Repeat Sound and the repeat interval apply to it
  bool UsesPath;    // it acts on the alarm path (a file, or a folder of sound files)
  bool Testable;    // the Actions page's Test runs it (never an exit action)
  bool Mutable;     // Mute keeps a time-up that stops from running it
  bool Repeats;     // with Repeat Sound, every repetition of the alarm runs it again
};

// By action number (AlarmNoAction to AlarmRestart); one copy for the whole program. No
// Action goes with the sounds for muting and repeating: doing nothing again, or not at
// all, is the same.
inline constexpr AlarmKind AlarmKinds[] = {
    {StrNoAction, false, false, false, true, true},
    {StrDefaultBeep, true, false, true, true, true},
    {StrPlaySoundFile, true, true, true, true, true},
    {StrRandomSoundFile, true, true, true, true, true},
    {StrRunFile, false, true, true, false, false},
    {StrShutdownWindows, false, false, false, false, false},
    {StrRestartWindows, false, false, false, false, false},
};
constexpr uint32_t AlarmKindCount = sizeof AlarmKinds / sizeof AlarmKinds[0];
static_assert(AlarmKindCount == AlarmRestart + 1, "a row for every action");

// What action is; an action number no list holds does nothing and is never muted or repeated.
inline constexpr AlarmKind UnknownAlarmKind{StrNoAction, false, false, false, false, false};
constexpr const AlarmKind& AlarmKindOf(uint32_t action) {
  return action < AlarmKindCount ? AlarmKinds[action] : UnknownAlarmKind;
}
