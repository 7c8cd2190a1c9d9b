// The time text: milliseconds as the display, the minimised title and the tray tip show them.
#pragma once
#include <cstdint>

#include "shared.h"

constexpr uint32_t TimeTextCapacity = 64;
// The display text (at most 15 characters). Read it with ReadSharedText; FormatTime and
// SetTimeText write it under the shared-text lock.
extern char TimeText[TimeTextCapacity];
extern SharedWord TimeTextWidth;    // rough width of the last display text in units; 2 at start
extern SharedWord TimeTextChanged;  // repaint request: raised when the display text changed

// Writes ms as text into out (at least 16 bytes). When out is TimeText it also sets
// TimeTextWidth and raises TimeTextChanged.
void FormatTime(uint32_t ms, char* out);
// Sets TimeText to a plain text (the "0" of a count up); width and request stay.
void SetTimeText(const char* text);
