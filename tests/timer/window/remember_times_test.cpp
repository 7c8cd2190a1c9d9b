// "Remember Times" in the real Quib.exe: a count closed, killed or left to pass its end
// comes back when the program starts again, also across a clock put back, and takes a
// direction from the command line; a file held at start-up is left alone; a command-line
// time starts afresh; clearing the option deletes the kept count.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "display_reader.h"
#include "kept_count_format.h"
#include "question_box_ids.h"
#include "quib_run.h"
#include "resource.h"
#include "settings.h"

namespace {

// The UTC moment now, in the kept file's form (ms since 1970).
int64_t UtcNow() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  uint64_t steps = (uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
  return static_cast<int64_t>(steps / 10000) - 11644473600000;
}

// "14:05": the local time of day of a UTC moment, as the due note shows it.
std::string LocalClock(int64_t utcMs) {
  uint64_t steps = static_cast<uint64_t>(utcMs + 11644473600000) * 10000;
  FILETIME moment{static_cast<DWORD>(steps), static_cast<DWORD>(steps >> 32)};
  SYSTEMTIME universal, local;
  FileTimeToSystemTime(&moment, &universal);
  SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local);
  char clock[8];
  wsprintfA(clock, "%02u:%02u", local.wHour, local.wMinute);
  return clock;
}

class RememberTimes : public ::testing::Test {
 protected:
  std::string KeptPath(QuibRun& run) { return run.folder + "dQuibTimes.dat"; }
  bool ReadKept(QuibRun& run, KeptCount* kept) {
    std::string bytes = ReadFile(KeptPath(run));
    return DecodeKeptCount(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), kept);
  }
  void WriteKept(QuibRun& run, const KeptCount& kept) {
    uint8_t bytes[KeptCountFileSize];
    EncodeKeptCount(kept, bytes);
    std::ofstream(KeptPath(run).c_str(), std::ios::binary).write(reinterpret_cast<char*>(bytes), sizeof bytes);
  }
  // A first run that leaves the settings file, so that later starts show no welcome.
  void FirstRun(QuibRun& run) {
    HWND main = run.StartPastWelcome("");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(run.CloseAndWait(main));
  }
  // When a count of five minutes started: the tick just before the program was started,
  // and the tick once its kept file said it runs.
  struct Started {
    DWORD before;
    DWORD kept;
  };
  // Starts a count down of five minutes and waits until the kept file says it runs;
  // returns the main window. welcome: the first run's welcome comes first.
  HWND StartFiveMinutes(QuibRun& run, Started* started, bool welcome = true) {
    started->before = GetTickCount();
    HWND main = welcome ? run.StartPastWelcome("/m=5 b g") : run.Start("/m=5 b g") ? run.Main() : nullptr;
    KeptCount kept{};
    EXPECT_TRUE(WaitFor([&] { return ReadKept(run, &kept) && kept.state == KeptRunning; }))
        << "the start is kept at once";
    started->kept = GetTickCount();
    EXPECT_EQ(kept.target, 300000u);
    EXPECT_EQ(kept.direction, uint32_t(CountDown));
    return main;
  }
  // Starts a count down of five minutes and closes the program while it counts.
  void CloseWhileCounting(QuibRun& run, Started* started) {
    HWND main = StartFiveMinutes(run, started);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(run.CloseAndWait(main));
  }
  // Lets three seconds of the count pass with the program gone, starts it again with
  // arguments (no time) and checks that the count ran on meanwhile: its time left lies
  // between what the ticks around its start and the reading allow.
  void ExpectRunningOn(QuibRun& run, const Started& started, const std::string& arguments) {
    while (GetTickCount() - started.kept < 3000) Sleep(50);
    ASSERT_TRUE(run.Start(arguments)) << "error " << GetLastError();
    HWND main = run.Main();
    ASSERT_NE(main, nullptr) << "no welcome: the settings exist";
    ASSERT_TRUE(WaitFor([&] { return ButtonText(main, Command::StartStop) == "Stop"; })) << "running again";
    // Idle, the program has handled every message posted at its start.
    EXPECT_EQ(WaitForInputIdle(run.process.hProcess, 5000), 0u);
    EXPECT_EQ(ButtonText(main, Command::StartStop), "Stop") << "still running";
    DWORD before = GetTickCount();
    AccessibleReading display = ReadAccessible(main);
    DWORD after = GetTickCount();
    long left = SpokenSeconds(display.value);
    // The count started between started.before and started.kept; the display shows the
    // time of its last pass, up to a second behind.
    EXPECT_LE(left, 300 - static_cast<long>(before - started.kept) / 1000 + 1) << display.value;
    EXPECT_GE(left, 300 - static_cast<long>(after - started.before) / 1000 - 1) << display.value;
    EXPECT_TRUE(run.CloseAndWait(main));
  }
};

TEST_F(RememberTimes, ACountClosedWhileCountingComesBackRunning) {
  QuibRun run("kept-closed");
  Started started{};
  ASSERT_NO_FATAL_FAILURE(CloseWhileCounting(run, &started));
  EXPECT_EQ(ReadFile(run.folder + "dQuib.dat").size(), 3008u) << "the settings file keeps its size";
  ExpectRunningOn(run, started, "");
}

TEST_F(RememberTimes, ACountKilledWhileCountingComesBackRunning) {
  QuibRun run("kept-killed");
  FirstRun(run);
  Started started{};
  HWND main = StartFiveMinutes(run, &started, false);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(run.Kill()) << "ended as a crash would end it";
  EXPECT_FALSE(Exists(run.folder + "dQuibTimes.tmp"));
  // A start asked for on the command line finds the count running and leaves it so.
  ExpectRunningOn(run, started, "g");
}

// The count is written off the window's thread: a timer ended at once after a press
// leaves the count of that press or of the one before, whole, never a broken file.
TEST_F(RememberTimes, AKillRightAfterAPressLeavesTheNewCountOrTheOldOneWhole) {
  QuibRun run("kept-kill-press");
  FirstRun(run);
  Started started{};
  HWND main = StartFiveMinutes(run, &started, false);
  ASSERT_NE(main, nullptr);
  for (int round = 0; round < 4; ++round) {
    KeptCount before{};
    ASSERT_TRUE(ReadKept(run, &before)) << "round " << round;
    SendMessageA(main, WM_COMMAND, Command::StartStop, 0);
    ASSERT_TRUE(run.Kill()) << "round " << round << ": ended as a crash would end it, right after the press";
    KeptCount after{};
    ASSERT_TRUE(ReadKept(run, &after)) << "round " << round << ": the kept file is whole";
    uint32_t pressed = before.state == KeptRunning ? uint32_t(KeptStopped) : uint32_t(KeptRunning);
    EXPECT_TRUE(after.state == before.state || after.state == pressed) << "round " << round << ": state " << after.state;
    ASSERT_TRUE(run.Start()) << "round " << round;
    main = run.Main();
    ASSERT_NE(main, nullptr) << "round " << round;
    std::string shown = after.state == KeptRunning ? "Stop" : "Start";
    EXPECT_TRUE(WaitFor([&] { return ButtonText(main, Command::StartStop) == shown; }))
        << "round " << round << ": comes back as the file says";
  }
  EXPECT_TRUE(run.CloseAndWait(main));
}

TEST_F(RememberTimes, AStoppedCountComesBackStoppedWithItsTimeLeft) {
  QuibRun run("kept-stopped");
  Started started{};
  HWND main = StartFiveMinutes(run, &started);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitFor([&] { return SpokenSeconds(ReadAccessible(main).value) < 300; })) << "a second passes";
  PostMessageA(main, WM_COMMAND, Command::StartStop, 0);
  KeptCount kept{};
  ASSERT_TRUE(WaitFor([&] { return ReadKept(run, &kept) && kept.state == KeptStopped; })) << "the stop is kept";
  std::string shown = ReadAccessible(main).value;
  ASSERT_TRUE(run.CloseAndWait(main));

  ASSERT_TRUE(run.Start());
  main = run.Main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(ButtonText(main, Command::StartStop), "Start");
  EXPECT_EQ(ButtonText(main, Command::Reverse), "Up") << "counting down";
  EXPECT_EQ(ReadAccessible(main).value, shown) << "the time it had left";
  EXPECT_TRUE(run.CloseAndWait(main));
}

TEST_F(RememberTimes, ACountWhoseEndPassedRunsItsTimeUpOnceSayingWhenItWasDue) {
  QuibRun run("kept-late");
  FirstRun(run);
  int64_t zero = UtcNow() - 17 * 60000;
  WriteKept(run, {KeptRunning, CountDown, 300000, 300000, 0, 0, zero});
  ASSERT_TRUE(run.Start());
  HWND box = run.QuestionBox();
  ASSERT_NE(box, nullptr) << "the time-up window at start-up";
  std::string expected = "Quib Finished (due " + LocalClock(zero + 300000) + ")";
  EXPECT_EQ(Text(GetDlgItem(box, QUESTION_BOX_MESSAGE)), expected);
  HWND main = run.Main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(ReadAccessible(main).value, expected) << "what a screen reader hears";
  QuibRun::Press(box, IDOK);
  KeptCount kept{};
  ASSERT_TRUE(WaitFor([&] { return ReadKept(run, &kept) && kept.state == KeptStopped; }))
      << "acknowledged, the count stops at its last time";
  EXPECT_EQ(kept.target, 300000u);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
  EXPECT_EQ(ButtonText(main, Command::StartStop), "Start");
  EXPECT_EQ(run.OpenDialogs(), 0) << "one time-up, not one per missed period";
  EXPECT_TRUE(run.CloseAndWait(main));
}

TEST_F(RememberTimes, ACommandLineTimeStartsAfreshAndADamagedFileIsReplaced) {
  QuibRun run("kept-fresh");
  FirstRun(run);
  WriteKept(run, {KeptRunning, CountDown, 300000, 300000, 0, 0, UtcNow() - 17 * 60000});
  ASSERT_TRUE(run.Start("/s=20 b"));
  HWND main = run.Main();
  ASSERT_NE(main, nullptr);
  KeptCount kept{};
  // Written off the window's thread, soon after the start.
  EXPECT_TRUE(WaitFor([&] { return ReadKept(run, &kept) && kept.target == 20000u; }));
  EXPECT_EQ(kept.state, uint32_t(KeptStopped)) << "replaced by the fresh count";
  EXPECT_EQ(kept.target, 20000u);
  EXPECT_EQ(ButtonText(main, Command::StartStop), "Start");
  EXPECT_EQ(run.OpenDialogs(), 0) << "no late time-up";
  ASSERT_TRUE(run.CloseAndWait(main));

  std::ofstream(KeptPath(run).c_str(), std::ios::binary) << "QUIBCNT1 and then nonsense";
  ASSERT_TRUE(run.Start());
  main = run.Main();
  ASSERT_NE(main, nullptr) << "a damaged file does not stop the start";
  EXPECT_TRUE(WaitFor([&] { return ReadKept(run, &kept); })) << "and is replaced";
  EXPECT_EQ(kept.state, uint32_t(KeptStopped));
  EXPECT_EQ(kept.target, 20000u) << "the last time set, from the settings file";
  EXPECT_TRUE(run.CloseAndWait(main));
}

TEST_F(RememberTimes, AKeptCountHeldAtStartIsLeftAloneAndComesBackOnceFree) {
  QuibRun run("kept-held");
  Started started{};
  ASSERT_NO_FATAL_FAILURE(CloseWhileCounting(run, &started));
  std::string kept = ReadFile(KeptPath(run));
  // Another program (a scanner, a backup) holds the file for the whole next run.
  HANDLE held = CreateFileA(KeptPath(run).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(run.Start());
  HWND main = run.Main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(WaitForInputIdle(run.process.hProcess, 5000), 0u);
  EXPECT_EQ(ButtonText(main, Command::StartStop), "Start") << "nothing could be read: a fresh count";
  PostMessageA(main, WM_COMMAND, Command::StartStop, 0);
  EXPECT_TRUE(WaitFor([&] { return ButtonText(main, Command::StartStop) == "Stop"; }));
  PostMessageA(main, WM_COMMAND, Command::StartStop, 0);
  EXPECT_TRUE(WaitFor([&] { return ButtonText(main, Command::StartStop) == "Start"; }));
  ASSERT_TRUE(run.CloseAndWait(main));
  CloseHandle(held);
  EXPECT_EQ(ReadFile(KeptPath(run)), kept) << "the kept count it could not read is left as it was";
  EXPECT_FALSE(Exists(run.folder + "dQuibTimes.tmp"));
  ExpectRunningOn(run, started, "");
}

TEST_F(RememberTimes, AClockPutBackNeverShowsLessTimePassedThanWasKept) {
  QuibRun run("kept-clock-back");
  FirstRun(run);
  // Kept four minutes into a count down of five; the clock then put back an hour.
  int64_t now = UtcNow();
  WriteKept(run, {KeptRunning, CountDown, 300000, 300000, 0, 240000, now + 3600000 - 240000});
  ASSERT_TRUE(run.Start());
  HWND main = run.Main();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitFor([&] { return ButtonText(main, Command::StartStop) == "Stop"; })) << "running again";
  long left = SpokenSeconds(ReadAccessible(main).value);
  EXPECT_LE(left, 60) << "at least the four minutes it had counted";
  EXPECT_GE(left, 50);
  EXPECT_TRUE(run.CloseAndWait(main));
}

TEST_F(RememberTimes, ACountUpKeptLongerThanTheLongestCountStopsThere) {
  QuibRun run("kept-longest");
  FirstRun(run);
  WriteKept(run, {KeptRunning, CountUp, 300000, 300000, 0, 0, UtcNow() - 60ll * 86400000});
  ASSERT_TRUE(run.Start());
  HWND main = run.Main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(WaitForInputIdle(run.process.hProcess, 5000), 0u);
  EXPECT_EQ(ButtonText(main, Command::StartStop), "Start") << "stopped at the longest count";
  EXPECT_EQ(SpokenSeconds(ReadAccessible(main).value), 4294967) << "49 days 17:02:47, not wrapped round";
  EXPECT_TRUE(run.CloseAndWait(main));
}

TEST_F(RememberTimes, ADirectionOnTheCommandLineAppliesToTheKeptCount) {
  QuibRun run("kept-direction");
  FirstRun(run);
  WriteKept(run, {KeptRunning, CountUp, 300000, 300000, 0, 120000, UtcNow() - 120000});
  ASSERT_TRUE(run.Start("b"));
  HWND main = run.Main();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitFor([&] { return ButtonText(main, Command::StartStop) == "Stop"; })) << "running on";
  EXPECT_EQ(ButtonText(main, Command::Reverse), "Up") << "counting down";
  long left = SpokenSeconds(ReadAccessible(main).value);
  EXPECT_LE(left, 180) << "five minutes less the two counted";
  EXPECT_GE(left, 170);
  KeptCount kept{};
  EXPECT_TRUE(WaitFor([&] { return ReadKept(run, &kept) && kept.direction == uint32_t(CountDown); }))
      << "kept in the new direction, soon after the start";
  EXPECT_TRUE(run.CloseAndWait(main));
}

TEST_F(RememberTimes, ClearingRememberTimesDeletesTheKeptCount) {
  QuibRun run("kept-cleared");
  Started started{};
  HWND main = StartFiveMinutes(run, &started);
  ASSERT_NE(main, nullptr);
  PostMessageA(main, WM_COMMAND, Command::Options, 0);
  HWND sheet = run.QuestionBox();
  ASSERT_NE(sheet, nullptr) << "the options sheet";
  SendMessageA(sheet, PSM_SETCURSEL, 3, 0);  // Misc
  HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  ASSERT_NE(page, nullptr);
  HWND box = GetDlgItem(page, IDC_OPT_REMEMBER_TIMES);
  ASSERT_EQ(Text(box), "Remember Times");
  ASSERT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED) << "on by default";
  SendMessageA(box, BM_SETCHECK, BST_UNCHECKED, 0);
  PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  EXPECT_TRUE(WaitFor([&] { return !Exists(KeptPath(run)); })) << "deleted when the sheet closes";
  PostMessageA(main, WM_COMMAND, Command::StartStop, 0);
  ASSERT_TRUE(WaitFor([&] { return ButtonText(main, Command::StartStop) == "Start"; }));
  EXPECT_TRUE(run.CloseAndWait(main));
  EXPECT_FALSE(Exists(KeptPath(run))) << "nothing kept while the option is off";
  EXPECT_EQ(run.SavedSettings()->RememberTimes, 0u);
}

}  // namespace
