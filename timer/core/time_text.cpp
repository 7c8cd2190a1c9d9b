// Milliseconds as the timer shows them, shaped by DaysDisplay and Resolution.
#include "time_text.h"

#include <algorithm>
#include <cstring>

#include "interface_strings.h"
#include "settings.h"
#include "string_slots.h"
#include "text.h"

TimeTextState gTimeText{};

namespace {

constexpr uint32_t MsPerDay = 86400000;
constexpr uint32_t MsPerHour = 3600000;
constexpr uint32_t MsPerMinute = 60000;

// The fields of a time as the text shows them: which are shown and their values.
struct TimeFields {
  uint32_t days, hours, minutes, seconds, milliseconds;
  bool daysShown, hoursShown, minutesShown, secondsShown;
  uint32_t fractionDigits;  // 0, or 1 to 3 for Deci-, Centi- and Milli-Seconds
};

TimeFields SplitTime(uint32_t t) {
  uint32_t days = gSettings.DaysDisplay;
  uint32_t resolution = gSettings.Resolution;
  TimeFields f{};
  if (days == DaysAlways || (days == DaysIfBig && t > 2 * MsPerDay)) {
    f.days = t / MsPerDay;
    f.daysShown = f.days != 0;
    t -= f.days * MsPerDay;
  }
  f.hours = t / MsPerHour;
  f.hoursShown = f.hours != 0 || f.daysShown;
  t -= f.hours * MsPerHour;
  f.minutes = t / MsPerMinute;
  f.minutesShown = f.minutes != 0 || f.hoursShown;
  t -= f.minutes * MsPerMinute;
  f.secondsShown = resolution != ResolutionNoSeconds || !f.minutesShown;
  if (!f.secondsShown) return f;
  f.seconds = t / 1000;
  f.milliseconds = t - f.seconds * 1000;
  f.fractionDigits = resolution == ResolutionDeci ? 1 : resolution == ResolutionCenti ? 2
                   : resolution == ResolutionMilli ? 3 : 0;
  return f;
}

// The text is written front to back through a cursor, so no piece rescans what stands
// before it.
struct TextCursor {
  char* end;
};

void PutChar(TextCursor& cursor, char c) {
  *cursor.end++ = c;
  *cursor.end = 0;
}

void PutText(TextCursor& cursor, const char* text) {
  while (*text != 0) *cursor.end++ = *text++;
  *cursor.end = 0;
}

void PutNumber(TextCursor& cursor, uint32_t value) {
  NumberToText(static_cast<int32_t>(value), cursor.end);
  cursor.end += TextLength(cursor.end);
}

// Puts ":" when a field stands before, and a "0" when the value has one digit and the
// field needs two.
void PutField(TextCursor& cursor, uint32_t value, bool separated, bool twoDigits) {
  if (separated) PutChar(cursor, ':');
  if (twoDigits && value < 10) PutChar(cursor, '0');
  PutNumber(cursor, value);
}

struct ComposedText {
  uint32_t width;   // in units
  uint32_t length;  // characters
};

// Formats t into out.
ComposedText ComposeText(uint32_t t, char* out) {
  TimeFields f = SplitTime(t);
  uint32_t width = 0;
  TextCursor cursor{out};
  out[0] = 0;
  if (f.daysShown) {
    PutNumber(cursor, f.days);
    width += f.days > 9 ? 2 : 1;
  }
  if (f.hoursShown) {
    PutField(cursor, f.hours, width != 0, width != 0);
    width += f.hours > 9 ? 2 : 1;
  }
  if (f.minutesShown) {
    PutField(cursor, f.minutes, width != 0, true);
    width += 1;
  }
  if (f.secondsShown) {
    PutField(cursor, f.seconds, width != 0, width != 0);
    width += 1;
  }
  if (f.fractionDigits != 0) {
    uint32_t ms = f.milliseconds;
    const char fraction[3] = {static_cast<char>('0' + ms / 100), static_cast<char>('0' + ms / 10 % 10),
                              static_cast<char>('0' + ms % 10)};
    PutChar(cursor, '.');
    for (uint32_t i = 0; i < f.fractionDigits; i++) PutChar(cursor, fraction[i]);
    width += f.fractionDigits == 1 ? 1 : 2;
  }
  return {width, static_cast<uint32_t>(cursor.end - out)};
}

// "<value> <unit>", with a blank before it unless it comes first; one of a unit drops the
// plural's final "s".
void PutSpokenField(TextCursor& cursor, char* start, uint32_t value, uint32_t unitSlot) {
  if (cursor.end != start) PutChar(cursor, ' ');
  PutNumber(cursor, value);
  PutChar(cursor, ' ');
  char* unit = cursor.end;
  PutText(cursor, InterfaceString(unitSlot));
  if (value == 1 && cursor.end > unit && (cursor.end[-1] == 's' || cursor.end[-1] == 'S')) *--cursor.end = 0;
}

}  // namespace

void FormatTime(uint32_t ms, char* out) {
  if (out != gTimeText.Text) {
    ComposeText(ms, out);
    return;
  }
  // The count thread formats while the main thread paints: compose apart, then swap in.
  char text[TimeTextCapacity];
  ComposedText composed = ComposeText(ms, text);
  uint32_t resolution = gSettings.Resolution;
  LockSharedText();
  bool changed = std::memcmp(text, gTimeText.Text, composed.length + 1) != 0;
  if (changed) std::memcpy(gTimeText.Text, text, composed.length + 1);
  UnlockSharedText();
  gTimeText.Width = composed.width;
  gTimeText.Shown = ms;
  if (changed || resolution == ResolutionDeci || resolution == ResolutionCenti || resolution == ResolutionMilli) {
    gTimeText.Changed += 1;
  }
}

uint32_t TimeToTextChange(uint32_t shownMs, bool falling) {
  static constexpr uint32_t Steps[] = {MsPerMinute, 1000, 100, 10, 1};  // by Resolution
  uint32_t resolution = gSettings.Resolution;
  uint32_t step = Steps[resolution < ResolutionMilli ? resolution : ResolutionMilli];
  // No Seconds shows the seconds of a time below a minute.
  if (step == MsPerMinute && shownMs < MsPerMinute) step = 1000;
  uint32_t left = falling ? shownMs % step + 1 : step - shownMs % step;
  if (gSettings.DaysDisplay == DaysIfBig) {
    constexpr uint32_t Big = 2 * MsPerDay;  // days are shown above it
    if (falling && shownMs > Big) left = std::min(left, shownMs - Big);
    if (!falling && shownMs <= Big) left = std::min(left, Big + 1 - shownMs);
  }
  return left;
}

void SetTimeText(const char* text) {
  WriteSharedText(gTimeText.Text, text, TimeTextCapacity);
  gTimeText.Shown = 0;
}

void SpeakTime(uint32_t ms, char* out) {
  TimeFields f = SplitTime(ms);
  const struct {
    bool shown;
    uint32_t value;
    uint32_t unitSlot;
  } fields[] = {{f.daysShown, f.days, StrDays},
                {f.hoursShown, f.hours, StrHours},
                {f.minutesShown, f.minutes, StrMinutes},
                {f.secondsShown, f.seconds, StrSeconds}};
  TextCursor cursor{out};
  out[0] = 0;
  uint32_t smallestShown = StrSeconds;
  for (const auto& field : fields) {
    if (!field.shown) continue;
    smallestShown = field.unitSlot;
    if (field.value != 0) PutSpokenField(cursor, out, field.value, field.unitSlot);
  }
  if (cursor.end == out) PutSpokenField(cursor, out, 0, smallestShown);
}
