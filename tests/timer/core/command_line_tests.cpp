// The timer's command-line options applied over loaded settings.
#include <gtest/gtest.h>

#include <string>

#include "command_line.h"
#include "count.h"
#include "settings.h"
#include "test_support.h"
#include "text.h"

namespace {

// Applies command lines to known settings and checks what changes in the settings, the count and
// the returned request. The first test walks a table whose rows start from the same state, a count
// up with 300,000 ms set, so each row shows only what its arguments did. The others check the
// request's flags and the cutting of long texts. A test must set the process command line before
// ApplyCommandLine and sets it back to nullptr at its end.
struct OptionCase {
  const char* arguments;
  uint32_t until;
  uint32_t autoStart;
  uint32_t direction;
  uint32_t target;      // gCount.Target and LastSetTime afterwards (300,000 = untouched)
  uint32_t countStart;  // stored elapsed time afterwards
  const char* timeUpText;  // nullptr: no text given
};

// Times add up over units, but a unit given again replaces itself: "/m=1 /m=2 /s=30" is 2:30,
// 150,000 ms. One second is raised to 3,000 ms and 60 days are cut to 49, 4,233,600,000 ms. An
// empty argument ends the reading, so "/m=4" before it counts and "/m=7" after it does not. An
// unclosed quote leaves everything untouched. A count up without end starts at the given time,
// hence its stored 600,000; one up to the set time starts at 0.
const OptionCase OptionCases[] = {
    {"/m=5 g", UntilInfinite, 1, CountUp, 300000, 300000, nullptr},
    {"/h=1 /m=30 b g", UntilInfinite, 1, CountDown, 5400000, 0, nullptr},
    {"/s=90 b", UntilInfinite, 0, CountDown, 90000, 0, nullptr},
    {"/s=1 b", UntilInfinite, 0, CountDown, 3000, 0, nullptr},
    {"/d=60 b", UntilInfinite, 0, CountDown, 4233600000u, 0, nullptr},
    {"/s=0", UntilInfinite, 0, CountUp, 300000, 0, nullptr},
    {"/S=10", UntilInfinite, 0, CountUp, 300000, 0, nullptr},
    {"\"/a=Time to jog\"", UntilInfinite, 1, CountUp, 300000, 0, nullptr},
    {"/m=15f", UntilInfinite, 0, CountUp, 300000, 0, nullptr},
    {"b \"/a=Tea is ready\"", UntilInfinite, 0, CountDown, 300000, 0, "Tea is ready"},
    {"b /m=4 \"\" /m=7 g", UntilInfinite, 0, CountDown, 240000, 0, nullptr},
    {"/m=7 b \"\" f", UntilInfinite, 0, CountDown, 420000, 0, nullptr},
    {"/m=5 \"b g", UntilInfinite, 0, CountUp, 300000, 0, nullptr},
    {"f b", UntilInfinite, 0, CountDown, 300000, 0, nullptr},
    {"b F", UntilInfinite, 0, CountUp, 300000, 0, nullptr},
    {"/m=10", UntilInfinite, 0, CountUp, 600000, 600000, nullptr},
    {"/m=10", UntilSetTime, 0, CountUp, 600000, 0, nullptr},
    {"/m=1 /m=2 /s=30", UntilSetTime, 0, CountUp, 150000, 0, nullptr},
    {"x /x=5 /m5", UntilInfinite, 0, CountUp, 300000, 0, nullptr},
    {"/a=", UntilInfinite, 0, CountUp, 300000, 0, ""},
    {"/a=Tee /a=Cha", UntilInfinite, 0, CountUp, 300000, 0, "Cha"},
};

class CommandLineTest : public CoreTest {};

TEST_F(CommandLineTest, OptionsOverTheLoadedSettings) {
  for (const OptionCase& c : OptionCases) {
    // The rows share one test body, so without the reset a text or a start from one row would
    // carry into the next.
    ResetCore();
    gSettings.CountDirection = CountUp;
    gSettings.CountUntil = c.until;
    gSettings.LastSetTime = 300000;
    gCount.Target = 300000;
    CopyText("Quib Finished", gSettings.TimeUpText);
    // The program's name comes first, as in a real command line. It is quoted here and bare in the
    // next tests, so both forms have to be skipped.
    std::string commandLine = std::string("\"C:\\Quib\\Quib.exe\" ") + c.arguments;
    SetProcessCommandLineForTests(commandLine.c_str());
    EXPECT_EQ(ApplyCommandLine().start, c.autoStart != 0) << c.arguments;
    EXPECT_EQ(uint32_t(gSettings.CountDirection), c.direction) << c.arguments;
    EXPECT_EQ(uint32_t(gCount.Target), c.target) << c.arguments;
    EXPECT_EQ(uint32_t(gSettings.LastSetTime), c.target) << c.arguments;
    EXPECT_EQ(uint32_t(gCount.Start), c.countStart) << c.arguments;
    EXPECT_EQ(uint32_t(gCount.TimeUpTextOverride), c.timeUpText != nullptr ? 1u : 0u) << c.arguments;
    if (c.timeUpText != nullptr) {
      EXPECT_STREQ(gSettings.TimeUpText, c.timeUpText) << c.arguments;
      // The given text replaces the one in use, while the loaded one is kept aside here.
      EXPECT_STREQ(gSettings.StoredTimeUpText, "Quib Finished") << c.arguments;
    } else {
      EXPECT_STREQ(gSettings.TimeUpText, "Quib Finished") << c.arguments;
    }
  }
  // The strings passed in were destroyed with their loop passes, so the command line must not go
  // on pointing to the last one.
  SetProcessCommandLineForTests(nullptr);
}

// A request tells a given value from one that was merely loaded. "/s=0" gives no time, and the
// upper-case "/K=12" names no kept timer, so keptTimer stays 0.
TEST_F(CommandLineTest, TheRequestSaysWhatWasGiven) {
  const struct {
    const char* arguments;
    bool start, timeGiven, directionGiven;
    uint32_t direction;
    uint32_t keptTimer;
  } cases[] = {
      {"", false, false, false, 0, 0},
      {"b", false, false, true, CountDown, 0},
      {"f g", true, false, true, CountUp, 0},
      {"/m=5 b g", true, true, true, CountDown, 0},
      {"/s=0 g", true, false, false, 0, 0},
      {"/k=3", false, false, false, 0, 3},
      {"/K=12", false, false, false, 0, 0},
  };
  for (const auto& c : cases) {
    ResetCore();
    std::string commandLine = std::string("quib ") + c.arguments;
    SetProcessCommandLineForTests(commandLine.c_str());
    CommandLineRequest request = ApplyCommandLine();
    EXPECT_EQ(request.start, c.start) << c.arguments;
    EXPECT_EQ(request.timeGiven, c.timeGiven) << c.arguments;
    EXPECT_EQ(request.directionGiven, c.directionGiven) << c.arguments;
    EXPECT_EQ(request.keptTimer, c.keptTimer) << c.arguments;
    // Without a direction letter the table's 0 is only a filler, so the request's direction is not
    // compared.
    if (c.directionGiven) {
      EXPECT_EQ(request.direction, c.direction) << c.arguments;
    }
  }
  SetProcessCommandLineForTests(nullptr);
}

TEST_F(CommandLineTest, LongTextsAreCutToTheirFields) {
  // Both texts are longer than the lengths expected below, so both cuts show. Different letters
  // reveal a text that lands in the wrong field.
  CopyText(std::string(299, 's').c_str(), gSettings.TimeUpText);
  std::string commandLine = "quib \"/a=" + std::string(400, 't') + "\"";
  SetProcessCommandLineForTests(commandLine.c_str());
  EXPECT_FALSE(ApplyCommandLine().start);
  SetProcessCommandLineForTests(nullptr);
  EXPECT_EQ(TextLength(gSettings.TimeUpText), 191u - 9u) << "what the argument fetch sees of the text";
  EXPECT_EQ(std::string(gSettings.StoredTimeUpText), std::string(291, 's')) << "the stored text is cut to 291";
}

}  // namespace
