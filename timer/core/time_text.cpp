// Milliseconds as the timer shows them, shaped by DaysDisplay and Resolution.
#include "time_text.h"

#include <cstring>

#include "settings.h"
#include "text.h"

char TimeText[TimeTextCapacity];
SharedWord TimeTextWidth{2};
SharedWord TimeTextChanged{2};

namespace {

constexpr uint32_t MsPerDay = 86400000;
constexpr uint32_t MsPerHour = 3600000;
constexpr uint32_t MsPerMinute = 60000;

void AppendNumber(char* out, uint32_t value) {
  char digits[12];
  NumberToText(static_cast<int32_t>(value), digits);
  AppendText(out, digits);
}

// Appends ":" when a field stands before, and a "0" when the value has one digit and
// the field needs two.
void AppendField(char* out, uint32_t value, bool separated, bool twoDigits) {
  if (separated) AppendText(out, ":");
  if (twoDigits && value < 10) AppendText(out, "0");
  AppendNumber(out, value);
}

// Formats t and returns the width in units.
uint32_t ComposeText(uint32_t t, char* out) {
  uint32_t days = Settings.DaysDisplay;
  uint32_t resolution = Settings.Resolution;
  uint32_t width = 0;
  out[0] = 0;
  if (days == DaysAlways || (days == DaysIfBig && t > 2 * MsPerDay)) {
    uint32_t d = t / MsPerDay;
    if (d != 0) {
      AppendNumber(out, d);
      width += d > 9 ? 2 : 1;
    }
    t -= d * MsPerDay;
  }
  uint32_t h = t / MsPerHour;
  if (h != 0 || width != 0) {
    AppendField(out, h, width != 0, width != 0);
    width += h > 9 ? 2 : 1;
  }
  t -= h * MsPerHour;
  uint32_t m = t / MsPerMinute;
  if (m != 0 || width != 0) {
    AppendField(out, m, width != 0, true);
    width += 1;
  }
  t -= m * MsPerMinute;
  if (resolution == ResolutionNoSeconds && width != 0) return width;
  uint32_t s = t / 1000;
  AppendField(out, s, width != 0, width != 0);
  width += 1;
  t -= s * 1000;
  uint32_t digits = resolution == ResolutionDeci ? 1 : resolution == ResolutionCenti ? 2
                  : resolution == ResolutionMilli ? 3 : 0;
  if (digits != 0) {
    char fraction[5] = {'.', static_cast<char>('0' + t / 100), static_cast<char>('0' + t / 10 % 10),
                        static_cast<char>('0' + t % 10), 0};
    fraction[digits + 1] = 0;
    AppendText(out, fraction);
    width += digits == 1 ? 1 : 2;
  }
  return width;
}

}  // namespace

void FormatTime(uint32_t ms, char* out) {
  if (out != TimeText) {
    ComposeText(ms, out);
    return;
  }
  // The count thread formats while the main thread paints: compose apart, then swap in.
  char text[TimeTextCapacity];
  uint32_t width = ComposeText(ms, text);
  uint32_t resolution = Settings.Resolution;
  LockSharedText();
  bool changed = std::strcmp(text, TimeText) != 0;
  std::memcpy(TimeText, text, TextLength(text) + 1);
  UnlockSharedText();
  TimeTextWidth = width;
  if (changed || resolution == ResolutionDeci || resolution == ResolutionCenti || resolution == ResolutionMilli) {
    TimeTextChanged += 1;
  }
}

void SetTimeText(const char* text) { WriteSharedText(TimeText, text, TimeTextCapacity); }
