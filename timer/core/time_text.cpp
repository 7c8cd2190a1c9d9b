// Milliseconds as the timer shows them, shaped by DaysDisplay and Resolution.
#include "time_text.h"

#include <cstring>

#include "settings.h"
#include "text.h"

TimeTextState TimeText{{}, {2}, {2}};

namespace {

constexpr uint32_t MsPerDay = 86400000;
constexpr uint32_t MsPerHour = 3600000;
constexpr uint32_t MsPerMinute = 60000;

// The text is written front to back through a cursor, so no piece rescans what stands
// before it.
struct TextCursor {
  char* end;
};

void PutChar(TextCursor& cursor, char c) {
  *cursor.end++ = c;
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
  uint32_t days = Settings.DaysDisplay;
  uint32_t resolution = Settings.Resolution;
  uint32_t width = 0;
  TextCursor cursor{out};
  out[0] = 0;
  if (days == DaysAlways || (days == DaysIfBig && t > 2 * MsPerDay)) {
    uint32_t d = t / MsPerDay;
    if (d != 0) {
      PutNumber(cursor, d);
      width += d > 9 ? 2 : 1;
    }
    t -= d * MsPerDay;
  }
  uint32_t h = t / MsPerHour;
  if (h != 0 || width != 0) {
    PutField(cursor, h, width != 0, width != 0);
    width += h > 9 ? 2 : 1;
  }
  t -= h * MsPerHour;
  uint32_t m = t / MsPerMinute;
  if (m != 0 || width != 0) {
    PutField(cursor, m, width != 0, true);
    width += 1;
  }
  t -= m * MsPerMinute;
  if (resolution == ResolutionNoSeconds && width != 0) return {width, static_cast<uint32_t>(cursor.end - out)};
  uint32_t s = t / 1000;
  PutField(cursor, s, width != 0, width != 0);
  width += 1;
  t -= s * 1000;
  uint32_t digits = resolution == ResolutionDeci ? 1 : resolution == ResolutionCenti ? 2
                  : resolution == ResolutionMilli ? 3 : 0;
  if (digits != 0) {
    const char fraction[3] = {static_cast<char>('0' + t / 100), static_cast<char>('0' + t / 10 % 10),
                              static_cast<char>('0' + t % 10)};
    PutChar(cursor, '.');
    for (uint32_t i = 0; i < digits; i++) PutChar(cursor, fraction[i]);
    width += digits == 1 ? 1 : 2;
  }
  return {width, static_cast<uint32_t>(cursor.end - out)};
}

}  // namespace

void FormatTime(uint32_t ms, char* out) {
  if (out != TimeText.Text) {
    ComposeText(ms, out);
    return;
  }
  // The count thread formats while the main thread paints: compose apart, then swap in.
  char text[TimeTextCapacity];
  ComposedText composed = ComposeText(ms, text);
  uint32_t resolution = Settings.Resolution;
  LockSharedText();
  bool changed = std::memcmp(text, TimeText.Text, composed.length + 1) != 0;
  if (changed) std::memcpy(TimeText.Text, text, composed.length + 1);
  UnlockSharedText();
  TimeText.Width = composed.width;
  if (changed || resolution == ResolutionDeci || resolution == ResolutionCenti || resolution == ResolutionMilli) {
    TimeText.Changed += 1;
  }
}

void SetTimeText(const char* text) { WriteSharedText(TimeText.Text, text, TimeTextCapacity); }
