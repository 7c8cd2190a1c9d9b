// The time-up window: found among the windows of the test, answered with a button click,
// and the follow-up read back from the commands and the count state.
#include <gtest/gtest.h>

#include "alarm.h"
#include "count.h"
#include "interface_strings.h"
#include "question_box.h"
#include "resource.h"
#include "settings.h"
#include "timeup_fixture.h"

#include <algorithm>
#include <cstring>

namespace {

class TimeUpWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetTestTimer();
    gSettings.ShowTimeUpWindow = 1;
    std::strcpy(gSettings.TimeUpText, "Tea is ready");
  }
};

HWND TimeUpBox() {
  WindowQuery query;
  query.className = "#32770";
  query.owner = gWindow.Main;
  return FindTopWindow(query);
}
HWND WaitForTimeUpBox(uint32_t timeoutMs) {
  WaitUntil([] { return TimeUpBox() != nullptr; }, timeoutMs);
  return TimeUpBox();
}

std::string ControlText(HWND box, int id) {
  char text[300] = "";
  GetDlgItemTextA(box, id, text, sizeof text);
  return text;
}

void Click(HWND box, int id) {
  SendMessageA(GetDlgItem(box, id), BM_CLICK, 0, 0);
  WaitUntil([box] { return !IsWindow(box); }, 4000);
}

TEST_F(TimeUpWindow, RepeatTimeStartsAgainOnTheLastTimeSet) {
  gSettings.OnTopAlarm = 0;
  gSettings.PresetTwo = 600000;
  StartCountOf(3000);
  gSettings.TimeSelector = 1;  // preset Two is selected meanwhile
  HWND box = WaitForTimeUpBox(5000);
  ASSERT_NE(box, nullptr) << "a time-up window opens at the time-up";
  EXPECT_EQ(ControlText(box, QUESTION_BOX_MESSAGE), "Tea is ready");
  EXPECT_EQ(ControlText(box, IDOK), "OK");
  EXPECT_EQ(ControlText(box, IDCANCEL), "Repeat Time");
  EXPECT_EQ(GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "OnTopAlarm off";
  // Shown first, then modal: the box does not wait for the main thread before it shows.
  EXPECT_TRUE(WaitUntil([] { return !IsWindowEnabled(gWindow.Main); }, 1000)) << "modal over the main window";
  EXPECT_EQ(gCount.TimeUpPending, 1u);
  PumpFor(200);
  Pixels pixels = SaveScreenshot(box, "timeup_window.bmp");
  ASSERT_FALSE(pixels.empty()) << "screenshot of the time-up window";
  EXPECT_NE(std::count(pixels.data.begin(), pixels.data.end(), pixels.data[0]), std::ptrdiff_t(pixels.data.size()))
      << "the box is drawn on the screen, not one flat colour";

  CommandLog.clear();
  Click(box, IDCANCEL);
  ASSERT_TRUE(WaitUntil([] { return CommandCount(Command::StartStop) == 2; }, 2000));
  PumpFor(100);
  EXPECT_EQ(gCount.Running, 1u) << "acknowledged, then started again";
  EXPECT_EQ(gCount.TimeUpPending, 0u);
  EXPECT_EQ(gCount.Target, 3000u) << "on the last time set, not preset Two";
  EXPECT_EQ(gSettings.TimeSelector, 1u) << "the selection is restored";
  EXPECT_TRUE(IsWindowEnabled(gWindow.Main));
}

TEST_F(TimeUpWindow, OkAcknowledgesAStoppedTimeUp) {
  StartCountOf(3000);
  gCount.Target = 300;
  HWND box = WaitForTimeUpBox(3000);
  ASSERT_NE(box, nullptr);
  EXPECT_NE(GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "OnTopAlarm on";
  CommandLog.clear();
  Click(box, IDOK);
  ASSERT_TRUE(WaitUntil([] { return CommandCount(Command::StartStop) == 1; }, 2000));
  PumpFor(200);
  EXPECT_EQ(CommandCount(Command::StartStop), 1);
  EXPECT_EQ(gCount.Running, 0u);
  EXPECT_EQ(gCount.TimeUpPending, 0u);
}

// Waiting for a button: OK acknowledges and starts the then-step's next count; the second
// button only acknowledges.
TEST_F(TimeUpWindow, WaitingForAButtonFollowsTheAnswer) {
  struct Case {
    int button;
    uint32_t thenAction;
    uint32_t running, target, selector;  // afterwards
  };
  const Case cases[] = {
      {IDOK, ThenRepeat, 1, 3000, 0},
      {IDCANCEL, ThenRepeat, 0, 3000, 0},
      {IDOK, ThenNextTime, 1, 5000, 1},  // preset One to preset Two, once
  };
  for (const Case& c : cases) {
    ResetTestTimer();
    gSettings.ShowTimeUpWindow = 1;
    gSettings.WaitForButton = 1;
    gSettings.ThenAction = c.thenAction;
    gSettings.FlashDisplay = 1;
    gSettings.RepeatInterval = 100;
    gSettings.PresetOne = 3000;
    gSettings.PresetTwo = 5000;
    gSettings.TimeSelector = 0;
    StartCountOf(3000);
    gCount.Target = 300;
    HWND box = WaitForTimeUpBox(3000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ControlText(box, IDCANCEL), "Stop Repeat");
    PumpFor(300);
    EXPECT_NE(gCount.FlashPhase, 0u) << "flashing while the window is open";
    CommandLog.clear();
    Click(box, c.button);
    WaitUntil([&] { return CommandCount(Command::StartStop) == (c.button == IDOK ? 2 : 1); }, 2000);
    PumpFor(200);
    std::string row = "button " + std::to_string(c.button) + " then " + std::to_string(c.thenAction);
    EXPECT_EQ(gCount.Running, c.running) << row;
    EXPECT_EQ(gCount.TimeUpPending, 0u) << row;
    EXPECT_EQ(gSettings.AlarmActive, 0u) << row;
    EXPECT_EQ(gCount.FlashPhase, 0u) << row;
    EXPECT_EQ(gCount.Target, c.target) << row;
    EXPECT_EQ(gSettings.TimeSelector, c.selector) << row;
  }
}

// A count that goes on by itself keeps running when its window closes by itself after
// 3 seconds or with OK; "Stop Repeat" stops it. (Under a bare X server hiding a window
// takes Wine up to 2 s more, waiting for a window manager that is not there.)
TEST_F(TimeUpWindow, ContinuingCountKeepsRunningUnlessStopRepeat) {
  gSettings.ThenAction = ThenRepeat;
  StartCountOf(3000);
  HWND box = WaitForTimeUpBox(5000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ControlText(box, IDCANCEL), "Stop Repeat");
  CommandLog.clear();
  EXPECT_TRUE(WaitUntil([box] { return !IsWindow(box); }, 7000)) << "closes by itself";
  EXPECT_EQ(CommandCount(Command::StartStop), 0);
  EXPECT_EQ(gCount.Running, 1u) << "the automatic close leaves the count running";

  box = WaitForTimeUpBox(4000);  // a later period's time-up
  ASSERT_NE(box, nullptr);
  Click(box, IDOK);
  WaitUntil([box] { return !IsWindow(box); }, 3000);
  EXPECT_EQ(CommandCount(Command::StartStop), 0);
  EXPECT_EQ(gCount.Running, 1u) << "OK leaves the count running";

  box = WaitForTimeUpBox(4000);
  ASSERT_NE(box, nullptr);
  Click(box, IDCANCEL);
  EXPECT_TRUE(WaitUntil([] { return gCount.Running == 0; }, 3000)) << "Stop Repeat stops it";
}

// A sound that still plays when the window closes is terminated.
TEST_F(TimeUpWindow, ClosingTheWindowTerminatesAPlayingSound) {
  StartCountOf(3000);
  gCount.Target = 300;
  HWND box = WaitForTimeUpBox(3000);
  ASSERT_NE(box, nullptr);
  HWND sound = CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 1, 1, gWindow.Main, nullptr, nullptr, nullptr);
  gAlarm.SoundEndPosition = 12345;  // a position the static window never reports
  gAlarm.SoundWindow = sound;
  CommandLog.clear();
  Click(box, IDOK);
  ASSERT_TRUE(WaitUntil([] { return CommandCount(Command::TerminateSound) == 1; }, 2000));
  EXPECT_EQ(gAlarm.SoundWindow.load(), nullptr);
}

}  // namespace
