// The time text: shapes by resolution and days mode, width units and repaint requests.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "settings.h"
#include "test_support.h"
#include "time_text.h"

namespace {

// The width is not a character count. In these tables seconds and minutes take one unit each,
// hours and days one below 10 and two from 10 up, tenths one, and finer fractions two:
// 12:14:43:05.80 is 2 + 2 + 1 + 1 + 2 = 8.
struct Shape {
  const char* text;
  uint32_t width;
};

struct FormatCase {
  uint32_t ms;
  Shape byResolution[5];  // No Seconds, Seconds, Deci, Centi, Milli
};

// With DaysIfBig, 48 hours exactly still shows as hours and one millisecond more turns to days.
// Fractions are cut, not rounded: 12045 ms gives 12.0 and 12.04. Under a minute, No Seconds shows
// the seconds after all.
const FormatCase IfBigCases[] = {
    {0, {{"0", 1}, {"0", 1}, {"0.0", 2}, {"0.00", 3}, {"0.000", 3}}},
    {45300, {{"45", 1}, {"45", 1}, {"45.3", 2}, {"45.30", 3}, {"45.300", 3}}},
    {300000, {{"05", 1}, {"05:00", 2}, {"05:00.0", 3}, {"05:00.00", 4}, {"05:00.000", 4}}},
    {3725450, {{"1:02", 2}, {"1:02:05", 3}, {"1:02:05.4", 4}, {"1:02:05.45", 5}, {"1:02:05.450", 5}}},
    {36000000, {{"10:00", 3}, {"10:00:00", 4}, {"10:00:00.0", 5}, {"10:00:00.00", 6}, {"10:00:00.000", 6}}},
    {172800000, {{"48:00", 3}, {"48:00:00", 4}, {"48:00:00.0", 5}, {"48:00:00.00", 6}, {"48:00:00.000", 6}}},
    {172800001,
     {{"2:00:00", 3}, {"2:00:00:00", 4}, {"2:00:00:00.0", 5}, {"2:00:00:00.00", 6}, {"2:00:00:00.001", 6}}},
    {1089785800,
     {{"12:14:43", 5}, {"12:14:43:05", 6}, {"12:14:43:05.8", 7}, {"12:14:43:05.80", 8}, {"12:14:43:05.800", 8}}},
    {12045, {{"12", 1}, {"12", 1}, {"12.0", 2}, {"12.04", 3}, {"12.045", 3}}},
    {3600000, {{"1:00", 2}, {"1:00:00", 3}, {"1:00:00.0", 4}, {"1:00:00.00", 5}, {"1:00:00.000", 5}}},
};

class TimeTextTest : public CoreTest {};

TEST_F(TimeTextTest, IfBigShapesByResolution) {
  gSettings.DaysDisplay = DaysIfBig;
  for (const FormatCase& c : IfBigCases) {
    for (uint32_t resolution = 0; resolution < 5; ++resolution) {
      gSettings.Resolution = resolution;
      // The text goes into gTimeText.Text itself because formatting into another buffer leaves
      // gTimeText.Width alone.
      FormatTime(c.ms, gTimeText.Text);
      EXPECT_STREQ(gTimeText.Text, c.byResolution[resolution].text) << c.ms << " ms, resolution " << resolution;
      EXPECT_EQ(uint32_t(gTimeText.Width), c.byResolution[resolution].width) << c.ms << " ms, resolution " << resolution;
    }
  }
}

// 90061001 ms is one day, hour, minute, second and millisecond, so DaysNever folds the day into 25
// hours. The values near 4294967295 cover the top of the 32-bit range, where hours alone reach
// 1193.
TEST_F(TimeTextTest, DaysModes) {
  const struct {
    uint32_t days;
    uint32_t ms;
    const char* text;
    uint32_t width;
  } cases[] = {
      {DaysAlways, 90061001, "1:01:01:01.0", 5},
      {DaysNever, 90061001, "25:01:01.0", 5},
      {DaysNever, 4294967000u, "1193:02:47.0", 5},
      {DaysAlways, 3600000, "1:00:00.0", 4},  // a day count of 0 is not shown
      {DaysAlways, 4294967000u, "49:17:02:47.0", 7},
      {DaysIfBig, 4294967295u, "49:17:02:47.2", 7},
  };
  gSettings.Resolution = ResolutionDeci;
  for (const auto& c : cases) {
    gSettings.DaysDisplay = c.days;
    FormatTime(c.ms, gTimeText.Text);
    EXPECT_STREQ(gTimeText.Text, c.text) << c.ms << " ms, days mode " << c.days;
    EXPECT_EQ(uint32_t(gTimeText.Width), c.width) << c.ms << " ms, days mode " << c.days;
  }
}

TEST_F(TimeTextTest, LongestTextFitsSixteenBytes) {
  gSettings.DaysDisplay = DaysAlways;
  gSettings.Resolution = ResolutionMilli;
  // The largest count with days and milliseconds takes 15 characters, which leaves one byte for
  // the terminating null.
  char out[16];
  FormatTime(4294967295u, out);
  EXPECT_STREQ(out, "49:17:02:47.295");
}

TEST_F(TimeTextTest, RepaintRequestFollowsChangesOrFractions) {
  gSettings.DaysDisplay = DaysIfBig;
  const struct {
    uint32_t resolution;
    uint32_t raisedBySameText;
  } cases[] = {{ResolutionNoSeconds, 0}, {ResolutionSeconds, 0}, {ResolutionDeci, 1}, {ResolutionCenti, 1},
               {ResolutionMilli, 1}};
  for (const auto& c : cases) {
    gSettings.Resolution = c.resolution;
    FormatTime(61000, gTimeText.Text);
    // Taken after a first format, so that whatever the previous resolution left in the text does
    // not count.
    uint32_t before = gTimeText.Changed;
    FormatTime(61000, gTimeText.Text);
    EXPECT_EQ(gTimeText.Changed - before, c.raisedBySameText) << "same text again, resolution " << c.resolution;
    // 125000 ms differs from 61000 in its minutes too, so the text changes even with No Seconds,
    // from 01 to 02.
    FormatTime(125000, gTimeText.Text);
    EXPECT_EQ(gTimeText.Changed - before, c.raisedBySameText + 1) << "new text, resolution " << c.resolution;
  }
}

TEST_F(TimeTextTest, OtherBuffersLeaveWidthAndRequestAlone) {
  gSettings.DaysDisplay = DaysIfBig;
  gSettings.Resolution = ResolutionMilli;
  char label[64];
  FormatTime(1089785800, label);
  EXPECT_STREQ(label, "12:14:43:05.800");
  // Both fields still hold the 2 they have after the reset; this time in gTimeText.Text would have
  // set a width of 8.
  EXPECT_EQ(uint32_t(gTimeText.Width), 2u);
  EXPECT_EQ(uint32_t(gTimeText.Changed), 2u);
  EXPECT_STREQ(gTimeText.Text, "");
}

}  // namespace

namespace {

// The count thread formats while the main thread paints: a reader never sees a text
// that is half the old and half the new one.
TEST_F(TimeTextTest, ReadersNeverSeeAHalfWrittenText) {
  gSettings.DaysDisplay = DaysIfBig;
  gSettings.Resolution = ResolutionDeci;
  std::atomic<bool> stop{false};
  // The two times give texts of different length and content, so a mixture matches neither. The
  // wait below keeps the reads from all finishing before the writer has started.
  std::thread writer([&stop] {
    for (uint32_t i = 0; !stop; ++i) FormatTime(i % 2 == 0 ? 300000 : 1089785800, gTimeText.Text);
  });
  while (gTimeText.Changed == 2) std::this_thread::yield();  // the writer has begun
  uint32_t torn = 0;
  const uint32_t reads = 200000;
  for (uint32_t read = 0; read < reads; ++read) {
    char seen[TimeTextCapacity];
    // The comparison works on a private copy, since the shared text may change again at once.
    ReadSharedText(seen, gTimeText.Text, sizeof seen);
    std::string text = seen;
    // The empty text is allowed as the state before the first write. Bad reads are counted, so a
    // failure is reported once and not for each read.
    torn += text != "" && text != "05:00.0" && text != "12:14:43:05.8";
  }
  // The writer loops until it sees stop, so this must come before join, and join before the thread
  // object is destroyed, which would otherwise end the process.
  stop = true;
  writer.join();
  EXPECT_EQ(torn, 0u) << "of " << reads << " reads";
}

}  // namespace
