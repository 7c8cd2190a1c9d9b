// The kept count ("Remember Times"): its file format, writing and deleting the file, and
// the count coming back at start-up stopped, running, late or afresh.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "command_line.h"
#include "count.h"
#include "crc32.h"
#include "data_file.h"
#include "interface_strings.h"
#include "kept_count.h"
#include "kept_count_format.h"
#include "settings.h"
#include "string_slots.h"
#include "test_support.h"
#include "text.h"
#include "time_text.h"
#include "time_up_text.h"

namespace {

// Follows a count from memory to its file and back. The KeptCountFormat tests feed the encoder and
// decoder alone; the KeptCountTest ones run a count with StartDown and Pass, save it with
// KeepCount, wipe the core with Restart and let TakeUpKeptCount rebuild it. Files outlive Restart
// but the tick does not, so what comes back must rest on the UTC moment and elapsed time in the
// file. The tests play the count thread: they move FakeTick, call CountTick, and then
// ApplyThenAction or AcknowledgeTimeUp where a time-up needs it.
constexpr int64_t Noon = 1766059200000;  // 18 December 2025, 12:00:00 UTC
constexpr int64_t Minute = 60000;
constexpr int64_t Hour = 60 * Minute;
constexpr CommandLineRequest NoArguments{};
// The second flag marks a time as given; a direction uses the third flag and the last word.
constexpr CommandLineRequest TimeGiven{false, true, false, 0};

std::string Bytes(const KeptCount& kept) {
  uint8_t bytes[KeptCountFileSize];
  EncodeKeptCount(kept, bytes);
  return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

bool Decodes(const std::string& bytes, KeptCount* kept) {
  return DecodeKeptCount(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), kept);
}

// The count's words, the same in both forms of the file.
const uint8_t CountWords[] = {
    1, 0, 0, 0,                  // running
    1, 0, 0, 0,                  // counting down
    0xE0, 0x93, 0x04, 0,         // target 300,000
    0xE0, 0x93, 0x04, 0,         // last time set
    0, 0, 0, 0,                  // preset One
    0, 0, 0, 0,                  // no stored elapsed time
    0x00, 0xCE, 0x54, 0x31, 0x9B, 0x01, 0, 0,  // 1,766,059,200,000 ms
};

std::string WithCheck(std::string bytes) {
  // Taken before the loop appends to bytes, so that the check never covers itself; it goes in low
  // byte first.
  uint32_t check = Crc32(0, bytes.data(), static_cast<uint32_t>(bytes.size()));
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(check >> (8 * i));
  return bytes;
}

TEST(KeptCountFormat, GoldenBytes) {
  KeptCount kept{KeptRunning, CountDown, 300000, 300000, 0, 0, Noon, {100, -20, 265, 100}};
  std::string expected("QUIBCNT2", 8);
  expected.append(reinterpret_cast<const char*>(CountWords), sizeof CountWords);
  // Signed words are stored as two's complement, low byte first: -20 is 0xFFFFFFEC, and 265 is
  // 0x109, hence 09 01.
  const uint8_t place[] = {100, 0, 0, 0, 0xEC, 0xFF, 0xFF, 0xFF, 0x09, 1, 0, 0, 100, 0, 0, 0};
  expected.append(reinterpret_cast<const char*>(place), sizeof place);
  // The check: the CRC-32 of the 56 bytes before it, little-endian.
  EXPECT_EQ(Bytes(kept), WithCheck(expected));
}

// The 44-byte form of the first writers is read as it was written, its place not known.
TEST(KeptCountFormat, TheFirstFormIsReadWithoutAPlace) {
  std::string first("QUIBCNT1", 8);
  first.append(reinterpret_cast<const char*>(CountWords), sizeof CountWords);
  KeptCount read{};
  ASSERT_TRUE(Decodes(WithCheck(first), &read));
  EXPECT_EQ(read.state, uint32_t(KeptRunning));
  EXPECT_EQ(read.target, 300000u);
  EXPECT_EQ(read.zeroMoment, Noon);
  for (int32_t word : read.place) EXPECT_EQ(word, 0);
  std::string longer = first;
  // 40 bytes, 16 more and the check make 60, the length of the second form, so only the magic can
  // give the mismatch away.
  longer.append(16, '\0');
  EXPECT_FALSE(Decodes(WithCheck(longer), &read)) << "the first magic at the new length";
  std::string shorter("QUIBCNT2", 8);
  shorter.append(reinterpret_cast<const char*>(CountWords), sizeof CountWords);
  EXPECT_FALSE(Decodes(WithCheck(shorter), &read)) << "the new magic at the first length";
}

TEST(KeptCountFormat, RoundTripsEveryField) {
  // The values sit at the limits of their types, such as a zero moment before 1970 (-5) or at
  // INT64_MAX and a place of INT32_MIN, which a lost sign or a cut-off half would change.
  const KeptCount cases[] = {
      {KeptStopped, CountUp, 4294967000u, 3000, 1, 123456789, 0, {}},
      {KeptRunning, CountUp, 0, 0xFFFFFFFFu, 1089785800, 0, -5, {-32768, -1, 32767, INT32_MAX}},
      {KeptRunning, CountDown, 7, 8, 2, 0, INT64_MAX, {INT32_MIN, 0, 1, 2}},
  };
  for (const KeptCount& c : cases) {
    KeptCount read{};
    ASSERT_TRUE(Decodes(Bytes(c), &read));
    EXPECT_EQ(read.state, c.state);
    EXPECT_EQ(read.direction, c.direction);
    EXPECT_EQ(read.target, c.target);
    EXPECT_EQ(read.lastSetTime, c.lastSetTime);
    EXPECT_EQ(read.timeSelector, c.timeSelector);
    EXPECT_EQ(read.elapsed, c.elapsed);
    EXPECT_EQ(read.zeroMoment, c.zeroMoment);
    for (uint32_t i = 0; i < KeptPlaceWords; ++i) EXPECT_EQ(read.place[i], c.place[i]);
  }
}

// Re-seals the bytes before the check with a fresh one, for contents a damaged file could
// not have.
std::string Sealed(const std::string& bytes) { return WithCheck(bytes.substr(0, bytes.size() - 4)); }

TEST(KeptCountFormat, AnythingButAWholeFileIsRefused) {
  std::string good = Bytes({KeptRunning, CountDown, 300000, 300000, 0, 0, Noon});
  std::string badState = good;
  // Offset 8 is the low byte of the state, right after the eight-byte magic; the direction follows
  // at 12.
  badState[8] = 2;
  std::string badDirection = good;
  badDirection[12] = 2;
  std::string settingsMagic = good;
  settingsMagic.replace(0, 8, "QUIB1210");
  // The three sealed cases carry a correct check, so their refusal has to come from the magic, the
  // state or the direction itself.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"one byte short", good.substr(0, KeptCountFileSize - 1)},
      {"one byte more", good + '\0'},
      {"the settings file's magic", Sealed(settingsMagic)},
      {"state 2", Sealed(badState)},
      {"direction 2", Sealed(badDirection)},
      {"a settings file", std::string(3008, '\0').replace(0, 8, "QUIB1210")},
  };
  KeptCount untouched{KeptStopped, CountUp, 1, 2, 3, 4, 5};
  for (const auto& c : cases) {
    KeptCount read = untouched;
    EXPECT_FALSE(Decodes(c.bytes, &read)) << c.name;
    EXPECT_EQ(read.target, 1u) << c.name << ": left untouched";
  }
  // Every single changed bit is caught by the check.
  for (size_t byte = 0; byte < good.size(); ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string damaged = good;
      // Flips inside the four check bytes are covered too. One flip cannot turn the magic's 2 into
      // a 1 either, as 0x32 and 0x31 differ in two bits.
      damaged[byte] = static_cast<char>(damaged[byte] ^ (1 << bit));
      KeptCount read{};
      EXPECT_FALSE(Decodes(damaged, &read)) << "byte " << byte << " bit " << bit;
    }
  }
}

// Sets up a program with "Remember Times" on, times shown to whole seconds, a fixed moment and a
// tick unlike the one Restart sets. SetUp may be called again inside a test to begin a case anew.
class KeptCountTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LoadBuiltInStrings();
    gSettings.RememberTimes = 1;
    gSettings.DaysDisplay = DaysIfBig;
    gSettings.Resolution = ResolutionSeconds;
    gSettings.CountUntil = UntilInfinite;
    gSettings.PresetOne = 300000;
    gSettings.LastSetTime = 300000;
    WriteSharedText(gSettings.TimeUpText, "Quib Finished", NoteWidth);
    FakeUtcNow = Noon;
    FakeTick = 1000000;
    // Worked out in each SetUp, because the base set-up may hand out another folder.
    path = data + "dQuibTimes.dat";
  }
  // Starts a count down of ms at the current tick.
  void StartDown(uint32_t ms) {
    gSettings.CountDirection = CountDown;
    SetTimeOf(ms);
    StartCount();
  }
  // Moves the wall clock and the tick on together.
  void Pass(int64_t ms) {
    // Only the clocks move. Until a test calls CountTick, nothing notices that an end has passed
    // and the shown text stays as it was.
    FakeUtcNow += ms;
    FakeTick += static_cast<uint32_t>(ms);
  }
  // A new run of the program: a fresh core and tick, the settings file's values kept.
  void Restart(int64_t utcNow) {
    uint8_t settings[sizeof(SettingsBlock)];
    // Saved first, because ResetCoreState clears the settings along with the count.
    CopySettingsImage(settings);
    ResetCoreState();
    StoreSettingsImage(settings);
    // Cleared so that a caption found later was set by the new run.
    FakeWindow.startStopCaption.clear();
    FakeWindow.directionCaption.clear();
    FakeUtcNow = utcNow;
    FakeTick = 77;  // the tick starts again with each boot
  }
  KeptCount ReadKept() {
    std::string bytes;
    KeptCount kept{};
    // EXPECT and not ASSERT, which needs a function returning void; after a failure the caller
    // gets a zeroed count.
    EXPECT_TRUE(ReadWholeFile(path, &bytes));
    EXPECT_TRUE(Decodes(bytes, &kept)) << "the file is whole";
    return kept;
  }
  std::string Shown() {
    char text[TimeTextCapacity];
    ReadSharedText(text, gTimeText.Text, TimeTextCapacity);
    return text;
  }
  std::string TimeUpText() {
    char text[TimeUpTextCapacity];
    ComposeTimeUpText(text);
    return text;
  }
  std::string path;
};

TEST_F(KeptCountTest, CaptureKeepsStoppedRunningAndPendingCounts) {
  StartDown(300000);
  Pass(42000);
  // The zero moment is now less the elapsed time: Noon + 42000 - 42000.
  KeptCount running = CaptureCount(FakeTick, FakeUtcNow);
  EXPECT_EQ(running.state, uint32_t(KeptRunning));
  EXPECT_EQ(running.direction, uint32_t(CountDown));
  EXPECT_EQ(running.target, 300000u);
  EXPECT_EQ(running.zeroMoment, Noon) << "the UTC moment the count started";
  EXPECT_EQ(running.elapsed, 42000u) << "and what it had counted";

  StopCount();
  KeptCount stopped = CaptureCount(FakeTick, FakeUtcNow);
  EXPECT_EQ(stopped.state, uint32_t(KeptStopped));
  EXPECT_EQ(stopped.elapsed, 42000u);
  EXPECT_EQ(stopped.zeroMoment, 0);

  // A pending time-up, set up by hand. It is kept with LastSetTime, 90000, as its target and not
  // the old 300000, and with nothing counted.
  gCount.TimeUpPending = 1;
  gCount.Start = 0;
  gSettings.LastSetTime = 90000;
  KeptCount pending = CaptureCount(FakeTick, FakeUtcNow);
  EXPECT_EQ(pending.state, uint32_t(KeptStopped)) << "kept as its acknowledgement leaves it";
  EXPECT_EQ(pending.target, 90000u);
  EXPECT_EQ(pending.elapsed, 0u);
}

TEST_F(KeptCountTest, KeepWritesTheFileWholeAndClearingRememberTimesDeletesIt) {
  StartDown(300000);
  KeepCount();
  EXPECT_EQ(ReadKept().state, uint32_t(KeptRunning));
  EXPECT_FALSE(FileExists(data + "dQuibTimes.tmp")) << "the new file was moved over";
  std::string settings;
  EXPECT_FALSE(ReadWholeFile(data + "dQuib.dat", &settings)) << "the settings file is not touched";

  gSettings.RememberTimes = 0;
  KeepCount();
  EXPECT_FALSE(FileExists(path));
}

TEST_F(KeptCountTest, AHeldFileIsNotReplacedAndNoTemporaryStays) {
  StopCount();
  KeepCount();
  std::string before;
  ASSERT_TRUE(ReadWholeFile(path, &before));
  // This handle keeps KeepCount from replacing the file; it then has to remove its temporary and
  // leave the old bytes, though the count has changed.
  PlatformFile held = PlatformOpenFile(path.c_str(), FileReadExclusive);
  ASSERT_NE(held, nullptr);
  StartDown(60000);
  KeepCount();
  PlatformCloseFile(held);
  std::string after;
  ASSERT_TRUE(ReadWholeFile(path, &after));
  EXPECT_EQ(after, before);
  EXPECT_FALSE(FileExists(data + "dQuibTimes.tmp"));
}

TEST_F(KeptCountTest, AFileHeldAtStartUpIsReadOnceFreeAndLeftAloneWhileHeld) {
  // With 3, the file comes free at the third pause; with 0 it stays held until ReleaseHeldFile.
  for (uint32_t releaseAfter : {3u, 0u}) {
    SetUp();  // a fresh core and folders for each case
    StartDown(300000);
    Pass(4 * Minute);
    KeepCount();
    std::string kept;
    ASSERT_TRUE(ReadWholeFile(path, &kept));
    Restart(Noon + 4 * Minute);
    FakePauses = 0;
    HoldFile(path, releaseAfter);
    bool resumed = TakeUpKeptCount(NoArguments);
    if (releaseAfter != 0) {
      EXPECT_TRUE(resumed) << "read once the other program let go of it";
      EXPECT_EQ(FakePauses, releaseAfter);
      EXPECT_EQ(Shown(), "01:00");
      continue;
    }
    EXPECT_FALSE(resumed);
    // Pauses fall between attempts, so there is one fewer than the attempts.
    EXPECT_EQ(FakePauses, ReplaceAttempts - 1) << "tried as often as a write";
    ReleaseHeldFile();
    // The run goes on with a count of its own; the kept count it could not read stays.
    StartDown(60000);
    KeepCount();
    StopCount();
    KeepCount();
    // Clearing "Remember Times" makes KeepCount delete the file in other runs; after a failed read
    // it must not.
    gSettings.RememberTimes = 0;
    KeepCount();
    std::string after;
    ASSERT_TRUE(ReadWholeFile(path, &after));
    EXPECT_EQ(after, kept) << "neither replaced nor deleted";
    // The next start reads it.
    gSettings.RememberTimes = 1;
    // "Remember Times" is switched on before this, since Restart carries the settings over. At
    // 4:30 of 5 minutes, 30 seconds are left.
    Restart(Noon + 4 * Minute + 30000);
    EXPECT_TRUE(TakeUpKeptCount(NoArguments));
    EXPECT_EQ(Shown(), "30");
  }
}

TEST_F(KeptCountTest, AStoppedCountComesBackStoppedWithItsTimeLeft) {
  StartDown(300000);
  Pass(5000);
  StopCount();
  KeepCount();
  // Three hours closed must not count for a stopped count: 300 s less 5 s stays 04:55.
  Restart(Noon + 3 * 3600 * 1000);
  EXPECT_FALSE(TakeUpKeptCount(NoArguments)) << "a stopped count is no running one";
  EXPECT_EQ(gCount.Running, 0u);
  EXPECT_EQ(ElapsedTime(), 5000u);
  EXPECT_EQ(Shown(), "04:55");
  EXPECT_EQ(FakeWindow.directionCaption, "Up") << "the direction button names the other direction";
  EXPECT_EQ(FakeWindow.startStopCaption, "") << "Start, as a new window shows it";
}

TEST_F(KeptCountTest, ARunningCountComesBackRunningAsIfNeverClosed) {
  StartDown(300000);
  Pass(5000);
  KeepCount();
  Restart(Noon + 5000 + 65000);  // closed for 65 s
  EXPECT_TRUE(TakeUpKeptCount(NoArguments)) << "says a running count came back";
  EXPECT_EQ(gCount.Running, 1u);
  EXPECT_EQ(FakeWindow.startStopCaption, "Stop");
  EXPECT_EQ(ElapsedTime(), 70000u);
  EXPECT_EQ(Shown(), "03:50");
  EXPECT_EQ(gCount.LateDue, 0u);

  // A count up shows the time since its start.
  gSettings.CountDirection = CountUp;
  StopCount();
  // Drops the 70 s of the count down, so that the count up starts at zero.
  ResetCount();
  StartCount();
  Pass(90061000);
  KeepCount();
  Restart(FakeUtcNow + 3600000);
  TakeUpKeptCount(NoArguments);
  EXPECT_EQ(gCount.Running, 1u);
  // 90061 s run and 3600 s closed make 93661 s, or 26:01:01, still shown in hours under DaysIfBig.
  EXPECT_EQ(ElapsedTime(), 93661000u);
  EXPECT_EQ(Shown(), "26:01:01");
}

TEST_F(KeptCountTest, ACountDownWhoseEndPassedRunsItsTimeUpOnceSayingWhenItWasDue) {
  FakeLocalOffsetMinutes = 2 * 60 + 5;  // local 14:05 at 12:00 UTC
  StartDown(300000);
  KeepCount();
  // 12 minutes past the end. Five minutes less seventeen would wrap to a huge unsigned time if it
  // were shown as it is.
  Restart(Noon + 17 * Minute);
  TakeUpKeptCount(NoArguments);
  EXPECT_EQ(gCount.Running, 1u);
  EXPECT_EQ(Shown(), "0") << "nothing wrapped round is shown before the time-up";
  EXPECT_EQ(TimeUpText(), "Quib Finished") << "not before the time-up";

  FakeTick += 50;
  uint32_t titleRewritten = 0;
  EXPECT_EQ(CountTick(titleRewritten), TickStop) << "the first pass runs the time-up";
  EXPECT_EQ(TimeUpText(), "Quib Finished (due 14:10)") << "due 5 minutes after 14:05";
  AcknowledgeTimeUp();
  EXPECT_EQ(TimeUpText(), "Quib Finished") << "the note goes with the acknowledgement";
  EXPECT_EQ(gCount.LateDue, 0u);
}

TEST_F(KeptCountTest, ALateCountThatGoesOnKeepsItsPhaseAndFiresOnce) {
  gSettings.ThenAction = ThenRepeat;
  StartDown(300000);
  KeepCount();
  // 12 minutes 3 s are 723000 ms: two whole periods of 300000 and 123000 more.
  Restart(Noon + 12 * Minute + 3000);  // due at 5 and 10 minutes; 2:03 into the third
  TakeUpKeptCount(NoArguments);
  uint32_t titleRewritten = 0;
  ASSERT_EQ(CountTick(titleRewritten), TickContinue);
  EXPECT_NE(TimeUpText().find("(due 12:05)"), std::string::npos) << TimeUpText() << ": the first missed end";
  EXPECT_EQ(ElapsedTime(), 123000u) << "the phase it would have had";
  ApplyThenAction();
  FakeTick += 50;
  EXPECT_EQ(CountTick(titleRewritten), TickNotUp) << "one time-up, not one per missed period";
  // 123050 + 177000 = 300050, just past the next end.
  FakeTick += 177000;
  EXPECT_EQ(CountTick(titleRewritten), TickContinue) << "the next end comes at its time";
  EXPECT_EQ(TimeUpText(), "Quib Finished") << "an end on time has no note";
}

TEST_F(KeptCountTest, AClockMovedBackNeverTakesAwayWhatWasCounted) {
  // The time counted is the larger of what the wall clock gives and what the file holds. In the
  // first case 270 s by the clock beat the stored 240 s and leave 30. Put back an hour, the clock
  // gives less than nothing, so the 240 s stand and leave 01:00. With nothing stored, the count
  // begins again at 05:00.
  const struct {
    const char* name;
    int64_t jumpDuringRun;  // the wall clock moved on by this, 1 minute into the count
    int64_t restartAt;      // the wall clock at the restart, 4 minutes into the count
    bool firstWriter;       // the file as its first writers made it: nothing counted kept
    const char* shown;
  } cases[] = {
      {"no clock change, 30 s closed", 0, Noon + 4 * Minute + 30000, false, "30"},
      {"put back an hour across the restart", 0, Noon + 4 * Minute - Hour, false, "01:00"},
      {"forward during the run, back before the restart", Hour, Noon + 4 * Minute, false, "01:00"},
      {"put back, a file of the first writers", 0, Noon + 4 * Minute - Hour, true, "05:00"},
  };
  for (const auto& c : cases) {
    SetUp();  // a fresh core and folders for each case
    StartDown(300000);
    Pass(Minute);
    // Only the wall clock jumps; the tick, which the elapsed time follows, does not.
    FakeUtcNow += c.jumpDuringRun;
    Pass(3 * Minute);
    KeepCount();
    if (c.firstWriter) {
      KeptCount kept = ReadKept();
      kept.elapsed = 0;
      WriteWholeFile(path, Bytes(kept));
    }
    Restart(c.restartAt);
    EXPECT_TRUE(TakeUpKeptCount(NoArguments)) << c.name;
    EXPECT_EQ(Shown(), c.shown) << c.name;
    EXPECT_EQ(gCount.LateDue, 0u) << c.name;
  }
}

TEST_F(KeptCountTest, ACountUpStopsAtTheLongestCountRestoredOrCounted) {
  gSettings.Resolution = ResolutionMilli;
  char longest[TimeTextCapacity];
  FormatTime(LongestCount, longest);
  gSettings.CountDirection = CountUp;
  // 60 days are 5184000000 ms, more than 32 bits hold; cut down, they would come back as 889032704
  // ms, about ten days.
  KeptCount kept{KeptRunning, CountUp, 300000, 300000, 0, 0, Noon - 60 * 24 * Hour};
  RestoreCount(kept, Noon);
  EXPECT_EQ(gCount.Running, 0u) << "60 days late: stopped at the longest count";
  EXPECT_EQ(ElapsedTime(), LongestCount);
  EXPECT_EQ(Shown(), longest);
  FakeTick += 1000;
  EXPECT_EQ(ElapsedTime(), LongestCount) << "a second later it has not wrapped";

  // 10 s short of it, it comes back running and stops there.
  kept.zeroMoment = Noon - static_cast<int64_t>(LongestCount) + 10000;
  RestoreCount(kept, Noon);
  EXPECT_EQ(gCount.Running, 1u);
  uint32_t titleRewritten = 0;
  // About ten passes reach the limit; the bound of 12 ends the loop should the count never stop.
  for (int pass = 0; pass < 12 && gCount.Running; ++pass) {  // as the count thread passes
    FakeTick += 1000;
    CountTick(titleRewritten);
  }
  EXPECT_EQ(gCount.Running, 0u);
  EXPECT_EQ(ElapsedTime(), LongestCount);
  EXPECT_EQ(Shown(), longest);
}

TEST_F(KeptCountTest, ACountExactlyAtItsEndWhenRestoredHasItsTimeUpOnTime) {
  FakeLocalOffsetMinutes = 0;
  // The end itself is still on time; one millisecond later is late and earns the note.
  const struct {
    int64_t sinceEnd;  // the restart, ms after the end
    bool late;
  } cases[] = {{-1, false}, {0, false}, {1, true}};
  for (const auto& c : cases) {
    SetUp();  // a fresh core and folders for each case
    StartDown(300000);
    KeepCount();
    Restart(Noon + 5 * Minute + c.sinceEnd);
    ASSERT_TRUE(TakeUpKeptCount(NoArguments)) << c.sinceEnd;
    EXPECT_EQ(gCount.LateDue != 0, c.late) << c.sinceEnd;
    uint32_t titleRewritten = 0;
    // From -1 this tick reaches 300000 exactly, which is not up yet, and the next one passes it.
    // From 0 it reaches 300001 and the count stops at once.
    FakeTick += 1;
    EXPECT_EQ(CountTick(titleRewritten), c.sinceEnd < 0 ? TickNotUp : TickStop) << c.sinceEnd;
    FakeTick += 1;
    if (c.sinceEnd < 0) {
      EXPECT_EQ(CountTick(titleRewritten), TickStop) << c.sinceEnd;
    }
    EXPECT_EQ(TimeUpText(), c.late ? "Quib Finished (due 12:05)" : "Quib Finished") << c.sinceEnd;
  }
}

TEST_F(KeptCountTest, ALateRepeatingCountKeepsItsPhaseToTheMillisecond) {
  gSettings.ThenAction = ThenRepeat;
  StartDown(300000);
  KeepCount();
  Restart(Noon + 12 * Minute + 3007);  // 2:03.007 into the third period
  TakeUpKeptCount(NoArguments);
  uint32_t titleRewritten = 0;
  FakeTick += 50;
  ASSERT_EQ(CountTick(titleRewritten), TickContinue);
  ApplyThenAction();
  // 723007 ms less two periods is 123007, and the 50 ms of the tick make 123057.
  EXPECT_EQ(ElapsedTime(), 123057u);
  FakeTick += 300000 - 123057;
  EXPECT_EQ(CountTick(titleRewritten), TickNotUp) << "at the end to the ms, not yet past it";
  FakeTick += 1;
  EXPECT_EQ(CountTick(titleRewritten), TickContinue) << "one ms later, as if never closed";
}

TEST_F(KeptCountTest, ADirectionOnTheCommandLineAppliesToTheKeptCount) {
  // Kept as a count up that also has a target, so that it can be turned round: 300 s less 120 s
  // gives 03:00 down, against 02:00 up.
  gSettings.CountDirection = CountUp;
  gCount.Target = 300000;
  StartCount();
  Pass(2 * Minute);
  KeepCount();
  const struct {
    uint32_t direction;
    const char* shown;
    const char* caption;  // the direction button names the other direction
  } cases[] = {{CountDown, "03:00", "Up"}, {CountUp, "02:00", "Down"}};
  std::string kept;
  ASSERT_TRUE(ReadWholeFile(path, &kept));
  for (const auto& c : cases) {
    // Taking up the count writes it back in the new direction, so each case needs the first file
    // again.
    WriteWholeFile(path, kept);
    Restart(Noon + 2 * Minute);
    // Set after Restart, which would otherwise put the saved direction back.
    gSettings.CountDirection = c.direction;  // as the command line leaves it
    CommandLineRequest request{false, false, true, c.direction};
    EXPECT_TRUE(TakeUpKeptCount(request));
    EXPECT_EQ(uint32_t(gSettings.CountDirection), c.direction);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(FakeWindow.directionCaption, c.caption);
    EXPECT_EQ(ReadKept().direction, c.direction) << "kept in the new direction";
  }
}

TEST_F(KeptCountTest, ACommandLineTimeStartsAfreshAndReplacesWhatWasKept) {
  StartDown(300000);
  KeepCount();
  Restart(Noon + Minute);
  // The command line's values are in the core before TakeUpKeptCount is called, so the file must
  // end up with a stopped count of 20000 and not the running one of 300000.
  gSettings.CountDirection = CountDown;
  gCount.Target = 20000;  // what a command-line time sets
  gSettings.LastSetTime = 20000;
  TakeUpKeptCount(TimeGiven);
  EXPECT_EQ(gCount.Running, 0u) << "nothing restored";
  KeptCount kept = ReadKept();
  EXPECT_EQ(kept.state, uint32_t(KeptStopped));
  EXPECT_EQ(kept.target, 20000u);
}

TEST_F(KeptCountTest, ADamagedOrForeignFileIsIgnoredAndReplaced) {
  // A right beginning at a wrong length, the first form's 44 bytes with wrong contents, and an
  // empty file.
  for (const std::string& bytes : {std::string("QUIBCNT1 but not whole"), std::string(44, '\xFF'), std::string()}) {
    // Resets the core but not the folders, so path stays valid; the settings it zeroes are set
    // again below.
    ResetCoreState();
    gSettings.RememberTimes = 1;
    gSettings.LastSetTime = 300000;
    gCount.Target = 300000;
    WriteWholeFile(path, bytes);
    TakeUpKeptCount(NoArguments);
    EXPECT_EQ(gCount.Running, 0u);
    EXPECT_EQ(gCount.Target, 300000u) << "the count as it started";
    EXPECT_EQ(ReadKept().target, 300000u) << "replaced";
  }
}

TEST_F(KeptCountTest, NothingIsReadOrWrittenWithoutRememberTimes) {
  StartDown(300000);
  KeepCount();
  std::string kept;
  ASSERT_TRUE(ReadWholeFile(path, &kept));
  Restart(Noon + Minute);
  // Switched off only after the file was written. Neither start may touch it, not even the one
  // with a command-line time, which otherwise replaces it.
  gSettings.RememberTimes = 0;
  TakeUpKeptCount(NoArguments);
  EXPECT_EQ(gCount.Running, 0u);
  TakeUpKeptCount(TimeGiven);
  std::string after;
  ASSERT_TRUE(ReadWholeFile(path, &after));
  EXPECT_EQ(after, kept) << "the next keep deletes it";

  // Without a file nothing is written at start-up.
  PlatformDeleteFile(path.c_str());
  gSettings.RememberTimes = 1;
  // With nothing to take up there is nothing to replace either; the first write is left to a later
  // KeepCount.
  TakeUpKeptCount(NoArguments);
  EXPECT_FALSE(FileExists(path));
}

TEST(TimeUpText, TheDueNoteFollowsTheTextWhereverItsTimeGoes) {
  ResetCore();
  LoadBuiltInStrings();
  // The due word is 1 plus the minute of the day, and 0 means no note: 846 is 14:05, 62 is 01:01.
  // Only the first %s takes the time, a note without one gets it at the end, and an empty text
  // brings no leading space.
  const struct {
    const char* text;
    const char* note;
    uint32_t due;
    const char* expected;
  } cases[] = {
      {"Quib Finished", "(due %s)", 0, "Quib Finished"},
      {"Quib Finished", "(due %s)", 1 + 14 * 60 + 5, "Quib Finished (due 14:05)"},
      {"Tea", "(%s war es Zeit)", 1 + 9 * 60, "Tea (09:00 war es Zeit)"},
      {"Tea", "was due at", 1 + 23 * 60 + 59, "Tea was due at 23:59"},
      {"", "(due %s)", 1, "(due 00:00)"},
      {"Tea", "%s %s", 1 + 61, "Tea 01:01 %s"},
  };
  for (const auto& c : cases) {
    WriteSharedText(gSettings.TimeUpText, c.text, NoteWidth);
    CopyText(c.note, InterfaceString(StrDueNote));
    gCount.TimeUpDue = c.due;
    char out[TimeUpTextCapacity];
    ComposeTimeUpText(out);
    EXPECT_STREQ(out, c.expected) << c.text << " / " << c.note;
  }
  // The longest text and note fit.
  std::string longest(NoteWidth - 1, 'x');
  WriteSharedText(gSettings.TimeUpText, longest.c_str(), NoteWidth);
  // Two characters for %s and one for the closing zero bring this to the full slot.
  std::string note = std::string(StringSlotSize - 3, 'n') + "%s";
  CopyText(note.c_str(), InterfaceString(StrDueNote));
  char out[TimeUpTextCapacity];
  ComposeTimeUpText(out);
  // TimeUpDue is still 62 from the last case: the text, a space, then the note with the 2
  // characters of %s replaced by the 5 of 01:01.
  EXPECT_EQ(std::string(out).size(), longest.size() + 1 + note.size() - 2 + 5);
}

}  // namespace
