// The time-up text, with the note of when a late time-up was due.
#include "time_up_text.h"

#include <cstring>

#include "count.h"
#include "shared.h"
#include "string_slots.h"
#include "text.h"

namespace {

constexpr uint32_t MinutesPerHour = 60;

// "14:05" for 1 + the minute of the day 845.
void PutClock(uint32_t dueMinute, char* out) {
  // dueMinute is one more than the minute it stands for, which leaves 0 free for "not late": 846
  // gives 845, so hour 14 and minute 5. It must not be 0, as the unsigned subtraction would wrap;
  // the caller returns before that.
  uint32_t minuteOfDay = (dueMinute - 1) % (24 * MinutesPerHour);
  uint32_t hour = minuteOfDay / MinutesPerHour;
  uint32_t minute = minuteOfDay % MinutesPerHour;
  const char clock[] = {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ':',
                        static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10), 0};
  CopyText(clock, out);
}

}  // namespace

void ComposeTimeUpText(char* out) {
  ReadSharedText(out, gSettings.TimeUpText, NoteWidth);
  // Read once, so that the test and the clock use the same value.
  uint32_t due = gCount.TimeUpDue;
  if (due == 0) return;
  char clock[8];
  PutClock(due, clock);
  const char* note = InterfaceString(StrDueNote);
  const char* marker = std::strstr(note, "%s");
  char* end = out + TextLength(out);
  // An empty time-up text gets no blank before the note.
  if (end != out) *end++ = ' ';
  uint32_t before = marker ? static_cast<uint32_t>(marker - note) : TextLength(note);
  std::memcpy(end, note, before);
  end += before;
  if (!marker) *end++ = ' ';
  *end = 0;
  AppendText(end, clock);
  // Goes on behind the two characters of "%s".
  if (marker) AppendText(end, marker + 2);
}
