// The time text: milliseconds as the display, the minimised title and the tray tip show them.
#pragma once
#include <cstdint>

#include "interface_strings.h"
#include "shared.h"

constexpr uint32_t TimeTextCapacity = 64;
// The display text and what the display needs to know of it. FormatTime and SetTimeText
// write it (the count thread and the main thread); the display reads it and lowers the
// repaint request once painted.
struct TimeTextState {
  // At most 15 characters. Read it with ReadSharedText; it is written under the lock.
  char Text[TimeTextCapacity];
  SharedWord Width;    // rough width of the last display text in units; 0 at start
  SharedWord Changed;  // repaint request: raised when the display text changed
  SharedWord Shown;    // the milliseconds the display text stands for
};
extern TimeTextState gTimeText;

// Writes ms as text into out (at least 16 bytes). When out is gTimeText.Text it also sets
// the width and the shown milliseconds and raises the repaint request.
void FormatTime(uint32_t ms, char* out);
// Milliseconds until the text of a shown time changes, for a time that falls by a
// millisecond each millisecond (counting down) or rises so (counting up): the next step of
// the smallest field the text shows, or the days field coming or going in If Big.
uint32_t TimeToTextChange(uint32_t shownMs, bool falling);
// Sets gTimeText.Text to a plain text standing for 0 ms (the "0" of a count up); width and
// request stay.
void SetTimeText(const char* text);

// Room for the time in words: four numbers of up to ten digits, each with a blank, a unit
// word of a strings slot and a separator.
constexpr uint32_t SpokenTimeCapacity = 4 * (12 + StringSlotSize);
// Writes the fields FormatTime would show for ms as words a screen reader speaks well:
// "4 Minutes 55 Seconds", the unit words from the strings file (Days, Hours, Minutes,
// Seconds), a field of 0 left out, and for one of a unit the word without its final "s".
// Fractions of a second are not spoken; a time that shows only zeros is "0" and its unit.
void SpeakTime(uint32_t ms, char* out);
