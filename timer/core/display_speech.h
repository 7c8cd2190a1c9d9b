// What the time display says to screen readers: its name and its value.
#pragma once
#include <cstdint>

#include "settings.h"
#include "time_text.h"
#include "time_up_text.h"

// The value: the time-up text or the time in words, ", " and the header text.
constexpr uint32_t DisplayValueCapacity =
    (TimeUpTextCapacity > SpokenTimeCapacity ? TimeUpTextCapacity : SpokenTimeCapacity) + 2 + NoteWidth;

// "Time left" counting down, "Time passed" counting up (from the strings file).
const char* DisplayName();
// Writes into out (DisplayValueCapacity bytes) the shown time in words (SpeakTime), or
// while a time-up is pending or its alarm goes on the time-up text (ComposeTimeUpText);
// followed, when headerShown (the display lays the header out), by ", " and the header.
void DisplayValue(char* out, bool headerShown);
