// The time-up text as the time-up window, the display and screen readers show it.
#pragma once
#include <cstdint>

#include "interface_strings.h"
#include "settings.h"

// The time-up text, a blank and the due note with its time.
constexpr uint32_t TimeUpTextCapacity = NoteWidth + 1 + StringSlotSize + 8;

// Writes TimeUpText into out (TimeUpTextCapacity bytes); for a time-up that came late
// (gCount.TimeUpDue) it is followed by the due note of the strings file, its "%s" replaced
// by the due time as hours and minutes ("Quib Finished (due 14:05)"). A note without
// "%s" is followed by the time.
void ComposeTimeUpText(char* out);
