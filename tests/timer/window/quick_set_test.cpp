// The left click on the display: the quick-set grid under the pointer, its durations,
// Cancel and Escape, auto-start, and the acknowledgement of a waiting time-up.
#include <windows.h>

#include <gtest/gtest.h>

#include "count.h"
#include "dpi.h"
#include "main_window.h"
#include "options.h"
#include "platform.h"
#include "menus_fixture.h"
#include "resource.h"
#include "settings.h"

namespace {

// A key press as the grid's modal loop receives it, at its focused button.
void PressKey(HWND grid, WPARAM key) {
  HWND focus = GetFocus();
  HWND target = focus && (focus == grid || IsChild(grid, focus)) ? focus : grid;
  PostMessageA(target, WM_KEYDOWN, key, 1);
  PostMessageA(target, WM_KEYUP, key, 0xC0000001);
}

// How the test answers the grid once it is open.
enum class Answer { Click, Escape, EnterThenCancel };

struct GridSeen {
  bool opened = false;
  RECT rect{};
  int buttons = 0;
};

// Clicks on the display (WM_LBUTTONUP) with the pointer at (x, y) and answers the grid.
GridSeen ClickDisplay(int id, Answer answer = Answer::Click, int x = 400, int y = 300,
                      const char* screenshot = nullptr) {
  HWND window = TimerWindow();
  SetCursorPos(x, y);
  GridSeen seen;
  bool enterSent = false;
  DWORD firstSeen = 0;
  RunWhileWatching([&] { SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(10, 40)); },
                   [&] {
                     HWND grid = FindOwnWindow("#32770");
                     if (!grid || GetWindow(grid, GW_OWNER) != window) return false;
                     seen.opened = true;
                     GetWindowRect(grid, &seen.rect);
                     seen.buttons = 0;
                     for (HWND child = GetWindow(grid, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                       seen.buttons++;
                     if (screenshot) {
                       // Give the screen time to show every button before the picture.
                       if (!firstSeen) firstSeen = GetTickCount();
                       if (GetTickCount() - firstSeen < 200) return false;
                       SaveScreenshot(seen.rect, screenshot);
                     }
                     switch (answer) {
                       case Answer::Click: SendDlgItemMessageA(grid, id, BM_CLICK, 0, 0); break;
                       case Answer::Escape: PressKey(grid, VK_ESCAPE); break;
                       case Answer::EnterThenCancel:
                         if (!enterSent) {
                           enterSent = true;
                           PressKey(grid, VK_RETURN);
                           return false;  // look again: the grid must still be open
                         }
                         SendDlgItemMessageA(grid, IDCANCEL, BM_CLICK, 0, 0);
                         break;
                     }
                     return true;
                   });
  PumpFor(100);
  return seen;
}

class QuickSet : public testing::Test {
 protected:
  void SetUp() override {
    HWND window = TimerWindow();
    ResetMenuTestState();
    SetForegroundWindow(window);
    PumpFor(50);
  }
  void TearDown() override {
    if (gCount.Running) SendMessageA(TimerWindow(), WM_COMMAND, Command::StartStop, 0);
    ResetMenuTestState();
  }
};

struct DurationCase {
  int id;
  const char* caption;
  uint32_t ms;
};
const DurationCase Durations[] = {
    {1201, "1", 60000},      {1202, "2", 120000},     {1205, "5", 300000},     {1210, "10", 600000},
    {1215, "15", 900000},    {1220, "20", 1200000},   {1230, "30", 1800000},   {1245, "45", 2700000},
    {1260, "60", 3600000},   {1320, "2H", 7200000},   {1560, "6H", 21600000},  {2640, "1D", 86400000},
};

// Every button sets its duration as the last time set, keeps the preset selection and,
// with auto-start on, starts the count.
TEST_F(QuickSet, EachButtonSetsItsDurationAndStarts) {
  for (const DurationCase& duration : Durations) {
    ResetMenuTestState();
    GridSeen seen = ClickDisplay(duration.id);
    ASSERT_TRUE(seen.opened) << "the grid did not open for " << duration.caption;
    EXPECT_EQ(gCount.Target, duration.ms) << duration.caption;
    EXPECT_EQ(gSettings.LastSetTime, duration.ms) << duration.caption;
    EXPECT_EQ(gSettings.TimeSelector, 0u) << duration.caption << ": the preset selection stays";
    EXPECT_EQ(gCount.Running, 1u) << duration.caption << ": auto-start";
    SendMessageA(TimerWindow(), WM_COMMAND, Command::StartStop, 0);
  }
}

// The template: thirteen buttons with the fixed captions, ids 1200 + minutes.
TEST_F(QuickSet, GridHasTheDurationButtonsAndCancel) {
  HWND window = TimerWindow();
  HWND found = nullptr;
  std::string captions;
  RunWhileWatching([&] { SendMessageA(window, WM_LBUTTONUP, 0, 0); },
                   [&] {
                     found = FindOwnWindow("#32770");
                     if (!found) return false;
                     for (const DurationCase& duration : Durations) {
                       char text[16] = "";
                       GetDlgItemTextA(found, duration.id, text, sizeof text);
                       captions += std::string(text) + " ";
                     }
                     char cancel[16] = "";
                     GetDlgItemTextA(found, IDCANCEL, cancel, sizeof cancel);
                     captions += cancel;
                     LONG style = GetWindowLongA(found, GWL_STYLE);
                     EXPECT_EQ(style & WS_CAPTION, 0) << "no caption";
                     EXPECT_EQ(style & WS_SYSMENU, 0) << "no system menu";
                     EXPECT_NE(GetWindowLongA(found, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "top-most";
                     SendDlgItemMessageA(found, IDCANCEL, BM_CLICK, 0, 0);
                     return true;
                   });
  ASSERT_NE(found, nullptr) << "the grid did not open";
  EXPECT_EQ(captions, "1 2 5 10 15 20 30 45 60 2H 6H 1D Cancel");
}

// The top left corner lies 50 pixels (at 96 DPI) left of and above the pointer, and the
// position is not clamped near the screen's corner.
TEST_F(QuickSet, GridOpensUnderThePointer) {
  int offset = ScalePixels(TimerWindow(), 50);
  GridSeen seen = ClickDisplay(IDCANCEL, Answer::Click, 400, 300, "menus_quick_set_grid");
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.rect.left, 400 - offset);
  EXPECT_EQ(seen.rect.top, 300 - offset);
  seen = ClickDisplay(IDCANCEL, Answer::Click, 10, 20);
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.rect.left, 10 - offset) << "partly off-screen";
  EXPECT_EQ(seen.rect.top, 20 - offset) << "partly off-screen";
}

// Cancel, Escape and Enter change neither time, selection nor count.
TEST_F(QuickSet, CancelEscapeAndEnterChangeNothing) {
  const Answer answers[] = {Answer::Click, Answer::Escape, Answer::EnterThenCancel};
  const char* names[] = {"Cancel", "Escape", "Enter then Cancel"};
  for (int i = 0; i < 3; i++) {
    ResetMenuTestState();
    gSettings.TimeSelector = 1;
    SelectTime();
    uint32_t target = gCount.Target, last = gSettings.LastSetTime;
    GridSeen seen = ClickDisplay(IDCANCEL, answers[i]);
    ASSERT_TRUE(seen.opened) << names[i];
    EXPECT_EQ(gCount.Target, target) << names[i];
    EXPECT_EQ(gSettings.LastSetTime, last) << names[i];
    EXPECT_EQ(gSettings.TimeSelector, 1u) << names[i];
    EXPECT_EQ(gCount.Running, 0u) << names[i];
    EXPECT_EQ(FindOwnWindow("#32770"), nullptr) << names[i] << ": the grid closed";
  }
}

// With auto-start off a choice only sets the time.
TEST_F(QuickSet, AutoStartOffOnlySetsTheTime) {
  gSettings.QuickSetAutoStart = 0;
  ASSERT_TRUE(ClickDisplay(1320).opened);
  EXPECT_EQ(gCount.Target, 7200000u);
  EXPECT_EQ(gCount.Running, 0u);
}

// A choice while the count runs sets the new time without stopping it, with auto-start
// on or off.
TEST_F(QuickSet, ChoiceWhileRunningKeepsTheCountRunning) {
  for (uint32_t autoStart : {1u, 0u}) {
    ResetMenuTestState();
    gSettings.QuickSetAutoStart = autoStart;
    SendMessageA(TimerWindow(), WM_COMMAND, Command::StartStop, 0);
    ASSERT_EQ(gCount.Running, 1u);
    ASSERT_TRUE(ClickDisplay(2640).opened);
    EXPECT_EQ(gCount.Running, 1u) << "auto-start " << autoStart;
    EXPECT_EQ(gSettings.LastSetTime, 86400000u) << "auto-start " << autoStart;
    SendMessageA(TimerWindow(), WM_COMMAND, Command::StartStop, 0);
  }
}

// A click while a time-up waits acknowledges it and opens no grid; the next click does.
TEST_F(QuickSet, ClickWhilePendingAcknowledges) {
  gSettings.TimeSelector = 1;
  SelectTime();
  gCount.Target = 0;
  gCount.TimeUpPending = 1;
  GridSeen seen = ClickDisplay(IDCANCEL, Answer::Click, 400, 300);
  EXPECT_FALSE(seen.opened) << "no grid while a time-up waits";
  EXPECT_EQ(gCount.TimeUpPending, 0u) << "acknowledged";
  EXPECT_EQ(gCount.Target, gSettings.LastSetTime) << "back at the last time set";
  EXPECT_TRUE(ClickDisplay(IDCANCEL).opened) << "the next click opens the grid";
}

// With QuickSetOnClick off a click opens nothing.
TEST_F(QuickSet, ClickOpensNothingWhenSwitchedOff) {
  gSettings.QuickSetOnClick = 0;
  EXPECT_FALSE(ClickDisplay(IDCANCEL).opened);
}

}  // namespace
