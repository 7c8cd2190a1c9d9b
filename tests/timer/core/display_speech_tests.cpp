// What the display says to screen readers: the time in words, its name and its value.
#include <gtest/gtest.h>

#include <string>

#include "count.h"
#include "display_speech.h"
#include "interface_strings.h"
#include "settings.h"
#include "string_slots.h"
#include "test_support.h"
#include "text.h"
#include "time_text.h"

namespace {

// Checks what the display reports to a screen reader: a time in words, a name for the direction,
// and a value joined from time, time-up text and header. Spoken and Value call the function under
// test with a buffer of the declared capacity and return a string. The tests steer them through
// shared settings, count words, interface strings and time text; two tests end with the longest
// inputs to show that the capacities suffice.
class DisplaySpeech : public CountingTest {
 protected:
  void SetUp() override {
    CountingTest::SetUp();
    // Written after the base set-up, so that nothing done there can wipe the header that
    // Value(true) expects.
    CopyText("Tea time", gSettings.HeaderText);
  }
  std::string Spoken(uint32_t ms) {
    char words[SpokenTimeCapacity];
    SpeakTime(ms, words);
    return words;
  }
  std::string Value(bool headerShown) {
    char value[DisplayValueCapacity];
    DisplayValue(value, headerShown);
    return value;
  }
};

TEST_F(DisplaySpeech, TheShownFieldsInWords) {
  // With DaysIfBig, 48 hours are still spoken as hours, while 1089785800 ms (12.6 days) come out
  // in days. Units that are zero are left out, as in "1 Hour", unless nothing else remains to say.
  const struct {
    uint32_t days;
    uint32_t resolution;
    uint32_t ms;
    const char* words;
  } cases[] = {
      {DaysIfBig, ResolutionDeci, 295000, "4 Minutes 55 Seconds"},
      {DaysIfBig, ResolutionDeci, 295999, "4 Minutes 55 Seconds"},  // fractions are not spoken
      {DaysIfBig, ResolutionDeci, 300000, "5 Minutes"},
      {DaysIfBig, ResolutionDeci, 61000, "1 Minute 1 Second"},
      {DaysIfBig, ResolutionDeci, 999, "0 Seconds"},
      {DaysIfBig, ResolutionDeci, 0, "0 Seconds"},
      {DaysIfBig, ResolutionSeconds, 3725450, "1 Hour 2 Minutes 5 Seconds"},
      {DaysIfBig, ResolutionSeconds, 3600000, "1 Hour"},
      {DaysIfBig, ResolutionNoSeconds, 295000, "4 Minutes"},  // what "04" shows
      {DaysIfBig, ResolutionNoSeconds, 45300, "45 Seconds"},  // below a minute seconds show
      {DaysIfBig, ResolutionMilli, 172800000, "48 Hours"},
      {DaysIfBig, ResolutionMilli, 1089785800, "12 Days 14 Hours 43 Minutes 5 Seconds"},
      {DaysAlways, ResolutionDeci, 90061001, "1 Day 1 Hour 1 Minute 1 Second"},
      {DaysNever, ResolutionDeci, 4294967000u, "1193 Hours 2 Minutes 47 Seconds"},
  };
  for (const auto& c : cases) {
    gSettings.DaysDisplay = c.days;
    gSettings.Resolution = c.resolution;
    EXPECT_EQ(Spoken(c.ms), c.words) << c.ms << " ms";
  }
}

TEST_F(DisplaySpeech, UnitWordsComeFromTheStringsFile) {
  CopyText("Minuten", InterfaceString(StrMinutes));
  CopyText("Sekunden", InterfaceString(StrSeconds));
  EXPECT_EQ(Spoken(61000), "1 Minuten 1 Sekunden") << "only a final s is taken off for one";
  CopyText("minutes", InterfaceString(StrMinutes));
  EXPECT_EQ(Spoken(60000), "1 minute");
  // The longest words fit.
  std::string longest(StringSlotSize - 1, 'w');
  for (uint32_t slot : {StrDays, StrHours, StrMinutes, StrSeconds}) CopyText(longest.c_str(), InterfaceString(slot));
  gSettings.DaysDisplay = DaysAlways;
  // The time is 49 days, 17 hours, 2 minutes and 47 seconds: a space before each word, 2 + 2 + 1 +
  // 2 digits, and 3 spaces between the four fields.
  EXPECT_EQ(Spoken(4294967000u).size(), 4 * (longest.size() + 1) + 2 + 2 + 1 + 2 + 3);
}

TEST_F(DisplaySpeech, NameFollowsTheDirection) {
  gSettings.CountDirection = CountDown;
  EXPECT_STREQ(DisplayName(), "Time left");
  gSettings.CountDirection = CountUp;
  EXPECT_STREQ(DisplayName(), "Time passed");
}

TEST_F(DisplaySpeech, ValueIsTheShownTimeOrTheTimeUpTextAndTheHeader) {
  // The value has to follow the text on display; no count is started here.
  FormatTime(295000, gTimeText.Text);
  EXPECT_EQ(Value(false), "4 Minutes 55 Seconds");
  EXPECT_EQ(Value(true), "4 Minutes 55 Seconds, Tea time");
  SetTimeText("0");
  EXPECT_EQ(Value(false), "0 Seconds") << "the 0 of a count up";

  gCount.TimeUpPending = 1;
  EXPECT_EQ(Value(false), "Quib Finished");
  // TimeUpDue is the minute of the day plus one, so that 0 can mean no note: 846 is 14:05.
  gCount.TimeUpDue = 1 + 14 * 60 + 5;
  EXPECT_EQ(Value(true), "Quib Finished (due 14:05), Tea time");
  gCount.TimeUpPending = 0;
  gCount.TimeUpDue = 0;
  // With the pending flag and the note cleared, AlarmActive alone has to bring the time-up text.
  gSettings.AlarmActive = 1;
  EXPECT_EQ(Value(false), "Quib Finished") << "while the alarm of a count that went on lasts";
  gSettings.AlarmActive = 0;

  // The longest time-up text and header fit.
  std::string longest(NoteWidth - 1, 'x');
  WriteSharedText(gSettings.TimeUpText, longest.c_str(), NoteWidth);
  CopyText(longest.c_str(), gSettings.HeaderText);
  gCount.TimeUpPending = 1;
  gCount.TimeUpDue = 1;
  // The 12 is a space and "(due 00:00)", as a TimeUpDue of 1 is midnight; the 2 is the comma and
  // space before the header.
  EXPECT_EQ(Value(true).size(), longest.size() + 12 + 2 + longest.size());
}

}  // namespace
