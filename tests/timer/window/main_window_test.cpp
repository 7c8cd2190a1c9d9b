// The real main window in the test process: commands, captions, visibility, layout,
// the display's pixels, the system menu, the window modes and the keys.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "count.h"
#include "display.h"
#include "folders.h"
#include "interface_strings.h"
#include "kept_count_format.h"
#include "main_window.h"
#include "options.h"
#include "platform.h"
#include "resource.h"
#include "settings.h"
#include "startup.h"
#include "time_text.h"
#include "timer_reset.h"
#include "window_test_support.h"

// Runs the program's real main window inside the test process and checks what it does. Most tests
// act on the window through RunCommand or window messages, then read the result back from the
// program's shared state (gSettings, gCount, gLayout, gTimeText, gWindow), from child controls, or
// from captured pixels. A posted message takes effect when Pump runs, and pixels are current after
// a repaint. Time moves by adding to TestTick. The state is global, so a test that writes it
// directly must lay out or repaint before it looks at the result.
void PlatformStringsProblem(const char* message) { ADD_FAILURE() << message; }

namespace {

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

class MainWindowTest : public MainWindowFixture {
 protected:
  // A button's control id is also the number of its command: 1001 finds the button here and starts
  // or stops the count in RunCommand.
  std::string ButtonText(int id) { return WindowText(GetDlgItem(window, id)); }
  // IsWindowVisible also reports false when a parent is hidden, so a true result needs the main
  // window to be shown as well.
  bool ButtonVisible(int id) { return IsWindowVisible(GetDlgItem(window, id)) != FALSE; }
  std::string CurrentTimeText() {
    char text[TimeTextCapacity];
    ReadSharedText(text, gTimeText.Text, TimeTextCapacity);
    return text;
  }
  // UpdateWindow paints before it returns, so the display bitmap is current when the caller
  // captures it. Without the InvalidateRect there might be nothing to paint, and a setting written
  // directly into gSettings would not show.
  void Repaint() {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    Pump(10);
  }
};

// Expected texts come from the program's own formatter, so the tests check which time is shown and
// not how a time is spelled.
std::string Formatted(uint32_t ms) {
  char text[TimeTextCapacity];
  FormatTime(ms, text);
  return text;
}

TEST_F(MainWindowTest, CreationMakesSixButtonsWithTheirCaptionsAndTheFirstTimeText) {
  struct Expected {
    int id;
    const char* caption;
    int left;
    int width;
  };
  // The buttons do not depend on the window's width. Reset ends at 74 + 70 = 144, inside the first
  // window of 165 pixels, while Down begins at 172, beyond its right edge, and needs a wider
  // window to be seen.
  const Expected buttons[] = {{1001, "Start", 3, 70},  {1002, "Reset", 74, 70}, {1007, "Down", 172, 60},
                              {1003, "Options", 234, 60}, {1004, "Help", 296, 60}, {1005, "About", 358, 60}};
  for (const Expected& b : buttons) {
    HWND button = GetDlgItem(window, b.id);
    ASSERT_NE(button, nullptr) << "button " << b.id;
    EXPECT_EQ(WindowText(button), b.caption) << "button " << b.id;
    RECT r;
    GetWindowRect(button, &r);
    // GetWindowRect gives screen coordinates. A null source window means the screen, and the count
    // of 2 maps both corners of the rectangle into the client area.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, b.left) << "button " << b.id;
    EXPECT_EQ(r.top, 3) << "button " << b.id;
    EXPECT_EQ(r.right - r.left, b.width) << "button " << b.id;
    EXPECT_EQ(r.bottom - r.top, 25) << "button " << b.id;
  }
  // The ids run from 1001 to 1007 with a gap: no control has 1006, and the tooltip table below has
  // the same gap.
  EXPECT_EQ(GetDlgItem(window, 1006), nullptr);
  EXPECT_EQ(WindowText(window), "Quib");
  EXPECT_EQ(CurrentTimeText(), "0") << "counting up from the last time set shows 0";
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.right - outer.left, 165);
  EXPECT_EQ(outer.bottom - outer.top, 120);
}

TEST_F(MainWindowTest, ButtonsHaveTheirTooltips) {
  struct Expected {
    int id;
    uint32_t slot;
  };
  // Each slot is the button's id less 970, for example 1001 - 970 = 31 and 1007 - 970 = 37.
  const Expected tips[] = {{1001, 31}, {1002, 32}, {1003, 33}, {1004, 34}, {1005, 35}, {1007, 37}};
  ASSERT_NE(gWindow.Tooltips, nullptr);
  EXPECT_TRUE(GetWindowLongA(gWindow.Tooltips, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(GetWindowLongA(gWindow.Tooltips, GWL_STYLE) & TTS_ALWAYSTIP);
  for (const Expected& tip : tips) {
    HWND control = GetDlgItem(window, tip.id);
    // The buffer starts empty, so a button whose tool is not found leaves it empty and fails the
    // checks below.
    char text[80] = "";
    TOOLINFOA tool{};
    // This size leaves out the last member, lpReserved, so that common controls older than version
    // 6 accept the structure too.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    // The tooltip control finds a tool by the pair of hwnd and uId. Each button is its own tool,
    // with its handle in both members, so the lookup fails if the window registers its tools under
    // another pair.
    tool.hwnd = control;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    SendMessageA(gWindow.Tooltips, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, InterfaceString(tip.slot)) << "button " << tip.id;
    // Two empty strings would pass the comparison above, so a missing string has to be caught
    // separately.
    EXPECT_NE(text[0], 0) << "button " << tip.id;
  }
}

TEST_F(MainWindowTest, StartStopFollowsTheCountAndTheSystemMenu) {
  HMENU menu = GetSystemMenu(window, FALSE);
  RebuildSystemMenu();
  // Fetches the menu again on each call, so that it reads the menu the window has now and not a
  // handle taken before a rebuild. Start or Stop is expected second from the end and Reset last.
  auto lastEntries = [&]() {
    HMENU m = GetSystemMenu(window, FALSE);
    int n = GetMenuItemCount(m);
    char start[50] = "", reset[50] = "";
    GetMenuStringA(m, n - 2, start, sizeof start, MF_BYPOSITION);
    GetMenuStringA(m, n - 1, reset, sizeof reset, MF_BYPOSITION);
    return std::string(start) + "|" + reset + "|" + std::to_string(GetMenuItemID(m, n - 2));
  };
  (void)menu;
  EXPECT_EQ(lastEntries(), "Start|Reset|1001");
  RunCommand(window, Command::StartStop);
  EXPECT_EQ(gCount.Running, 1u);
  EXPECT_EQ(ButtonText(1001), "Stop");
  EXPECT_EQ(lastEntries(), "Stop|Reset|1001");
  RunCommand(window, Command::StartStop);
  EXPECT_EQ(gCount.Running, 0u);
  EXPECT_EQ(ButtonText(1001), "Start");
  EXPECT_EQ(lastEntries(), "Start|Reset|1001");
  // Here the system menu differs from the context menu, which offers Stop while a time-up is
  // pending: this one goes on saying Start because the count does not run.
  gCount.TimeUpPending = 1;
  RebuildSystemMenu();
  EXPECT_EQ(lastEntries(), "Start|Reset|1001") << "the entry follows Running only";
}

TEST_F(MainWindowTest, StartStopAcknowledgesAPendingTimeUpWithoutStarting) {
  gCount.TimeUpPending = 1;
  gCount.FlashPhase = 1;
  // Acknowledging puts the count back to the last set time. Counting down makes that visible,
  // since the text then shows the full 60000 ms; counting up would show 0.
  gSettings.LastSetTime = 60000;
  gSettings.CountDirection = CountDown;
  RunCommand(window, Command::StartStop);
  EXPECT_EQ(gCount.TimeUpPending, 0u);
  EXPECT_EQ(gCount.Running, 0u);
  EXPECT_EQ(gCount.FlashPhase, 0u);
  EXPECT_EQ(gCount.Target, 60000u);
  EXPECT_EQ(CurrentTimeText(), Formatted(60000));
}

// The kept count of "Remember Times" follows the commands that change the count.
TEST_F(MainWindowTest, CountCommandsKeepTheCountAndWithoutRememberTimesDeleteIt) {
  std::string path = std::string(gFolders.Data) + "dQuibTimes.dat";
  auto kept = [&](KeptCount* count) {
    // Has to come before the file is opened, so that the look at the file does not come before the
    // program has finished writing or deleting it.
    PlatformFinishDataFiles();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // One byte more than a valid file, so a file that is too long reaches DecodeKeptCount with a
    // length above KeptCountFileSize instead of being cut to the right size.
    uint8_t bytes[KeptCountFileSize + 1];
    DWORD got = 0;
    ReadFile(file, bytes, sizeof bytes, &got, nullptr);
    CloseHandle(file);
    return DecodeKeptCount(bytes, got, count);
  };
  gSettings.CountDirection = CountDown;
  // The steps build on each other and must stay in this order. The second preset (16200000 ms,
  // 4:30:00) is chosen while stopped and then started; choosing the first (300000 ms, 5 minutes)
  // must change the target and leave the count running; the last command stops it.
  const struct {
    int command;
    uint32_t state;
    uint32_t target;
  } steps[] = {
      {Command::SelectPresetFirst + 1, KeptStopped, 16200000},
      {Command::StartStop, KeptRunning, 16200000},
      {Command::SelectPresetFirst, KeptRunning, 300000},
      {Command::StartStop, KeptStopped, 300000},
  };
  for (const auto& step : steps) {
    // With the old file gone, a file found after the command was written by that command and not
    // by the step before it.
    DeleteFileA(path.c_str());
    RunCommand(window, step.command);
    KeptCount count{};
    ASSERT_TRUE(kept(&count)) << "after command " << step.command;
    EXPECT_EQ(count.state, step.state) << "after command " << step.command;
    EXPECT_EQ(count.target, step.target) << "after command " << step.command;
  }
  DeleteFileA(path.c_str());
  RunCommand(window, Command::ToggleMute);
  PlatformFinishDataFiles();
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << "a command that leaves the count alone";
  RunCommand(window, Command::Reset);
  PlatformFinishDataFiles();
  // The file must exist at this point, or its absence after the next Reset would not prove that it
  // was deleted.
  ASSERT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
  gSettings.RememberTimes = 0;
  RunCommand(window, Command::Reset);
  PlatformFinishDataFiles();
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << "deleted without Remember Times";
}

TEST_F(MainWindowTest, SystemCommandsStartStopAndResetArePostedAsCommands) {
  SendMessageA(window, WM_SYSCOMMAND, Command::StartStop, 0);
  EXPECT_EQ(gCount.Running, 0u) << "posted, so nothing before the pump";
  Pump();
  EXPECT_EQ(gCount.Running, 1u);
  // Five seconds pass on the test clock, so without the reset the elapsed time would be 5000 and
  // not 0.
  TestTick += 5000;
  SendMessageA(window, WM_SYSCOMMAND, Command::Reset, 0);
  Pump();
  EXPECT_EQ(ElapsedTime(), 0u) << "a running count up goes on from zero";
}

// The caption names the direction a press would switch to, not the present one: Down while
// counting up, Up while counting down.
TEST_F(MainWindowTest, ReverseSwitchesDirectionAndCaption) {
  EXPECT_EQ(ButtonText(1007), "Down");
  RunCommand(window, Command::Reverse);
  EXPECT_EQ(gSettings.CountDirection, CountDown);
  EXPECT_EQ(ButtonText(1007), "Up");
}

TEST_F(MainWindowTest, ResolutionSetsUpdateFrequencyOnlyWithAutoFrequency) {
  struct Case {
    int id;
    uint32_t autoFrequency;
    uint32_t frequency;
  };
  // The resolution is the command less 2013. With AutoFrequency the first two give 500, and the
  // finer ones follow the shown step in milliseconds: half of 100 is 50, half of 10 is 5, and the
  // finest gets 1.
  const Case cases[] = {{2013, 1, 500}, {2014, 1, 500}, {2015, 1, 50}, {2016, 1, 5},
                        {2017, 1, 1},   {2017, 0, 77},  {2013, 0, 77}};
  for (const Case& c : cases) {
    gSettings.AutoFrequency = c.autoFrequency;
    // 77 is none of the automatic values, so finding it afterwards proves that the command left
    // the frequency alone. It is written again for each case because the case before may have
    // replaced it.
    gSettings.UpdateFrequency = 77;
    RunCommand(window, c.id);
    EXPECT_EQ(gSettings.Resolution, static_cast<uint32_t>(c.id - 2013)) << "command " << c.id;
    EXPECT_EQ(gSettings.UpdateFrequency, c.frequency) << "command " << c.id << " auto " << c.autoFrequency;
  }
}

TEST_F(MainWindowTest, ResolutionAndDaysResetAStoppedCountToTheSetTime) {
  gSettings.CountDirection = CountDown;
  gSettings.TimeSelector = 0;  // preset One, 5 minutes
  RunCommand(window, Command::SelectPresetFirst);
  // While the count is stopped, Start holds the time already counted. A value other than 0 is
  // needed here to show that the command clears it.
  gCount.Start = 42000;  // 42 s counted, stopped
  RunCommand(window, 2014);
  EXPECT_EQ(gCount.Start, 0u);
  // Formatted runs after the command, so the expected text is made under the new resolution, just
  // as the window's own text is.
  EXPECT_EQ(CurrentTimeText(), Formatted(300000));
  // The first command has cleared the counted time, so it is set again to test the days command on
  // its own. 2025 less 2023 gives DaysDisplay 2.
  gCount.Start = 42000;
  RunCommand(window, 2025);
  EXPECT_EQ(gSettings.DaysDisplay, 2u);
  EXPECT_EQ(gCount.Start, 0u);
}

TEST_F(MainWindowTest, PresetsSelectTheirTimes) {
  gSettings.CountDirection = CountDown;
  const uint32_t presets[] = {gSettings.PresetOne, gSettings.PresetTwo, gSettings.PresetThree};
  for (int i = 0; i < 3; ++i) {
    RunCommand(window, Command::SelectPresetFirst + i);
    EXPECT_EQ(gSettings.TimeSelector, static_cast<uint32_t>(i));
    EXPECT_EQ(gCount.Target, presets[i]) << "preset " << i;
    EXPECT_EQ(gSettings.LastSetTime, presets[i]) << "preset " << i;
  }
}

TEST_F(MainWindowTest, SizesAreSetFromNormalState) {
  struct Case {
    int id;
    int width;
    int height;
  };
  const Case cases[] = {{2041, 480, 320}, {2042, 800, 600}, {2040, 165, 120}};
  SetWindowPos(window, nullptr, 40, 50, 200, 200, SWP_NOZORDER);
  // The first size command meets a maximised window and has to bring it back to normal before it
  // resizes, keeping the position 40, 50 set above. The later cases start from a window that is
  // already normal.
  ShowWindow(window, SW_MAXIMIZE);
  Pump();
  for (const Case& c : cases) {
    RunCommand(window, c.id);
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 40) << "command " << c.id << " keeps the position";
    EXPECT_EQ(r.top, 50) << "command " << c.id << " keeps the position";
    EXPECT_FALSE(IsZoomed(window)) << "command " << c.id;
    EXPECT_EQ(r.right - r.left, c.width) << "command " << c.id;
    EXPECT_EQ(r.bottom - r.top, c.height) << "command " << c.id;
  }
}

TEST_F(MainWindowTest, TogglesFlipTheirSettings) {
  struct Case {
    int id;
    SharedWord* field;
  };
  const Case cases[] = {{Command::ToggleMute, &gSettings.Mute},
                        {Command::ToggleHideButtons, &gSettings.HideButtons},
                        {Command::ToggleOnTop, &gSettings.OnTopTimer},
                        {Command::ToggleTransparent, &gSettings.Transparent}};
  for (const Case& c : cases) {
    uint32_t before = *c.field;
    RunCommand(window, c.id);
    // These settings hold 0 or 1, so 1 - before is the flipped value. The second run of the
    // command brings the first value back, so no case changes the start of the next.
    EXPECT_EQ(uint32_t(*c.field), 1 - before) << "command " << c.id;
    RunCommand(window, c.id);
    EXPECT_EQ(uint32_t(*c.field), before) << "command " << c.id;
  }
}

TEST_F(MainWindowTest, OnTopFollowsItsSetting) {
  RunCommand(window, Command::ToggleOnTop);
  EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  RunCommand(window, Command::ToggleOnTop);
  EXPECT_FALSE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(MainWindowTest, TranslucencyReplacesTheExtendedStyleAndEndsWithNone) {
  // A style bit the program does not set itself. It has to be gone after the command, which shows
  // that the extended style is replaced as a whole and not merely extended.
  SetWindowLongA(window, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  // Opacity goes to the system unchanged as an alpha from 0 to 255. It is not a percentage: 100
  // here is less than half opaque.
  gSettings.Opacity = 100;
  RunCommand(window, Command::ToggleTransparent);
  // The system keeps the edge of a framed window whatever the style set.
  const LONG kept = WS_EX_TOPMOST | WS_EX_WINDOWEDGE;
  EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE) & ~kept, WS_EX_LAYERED);
  BYTE alpha = 0;
  DWORD flags = 0;
  using GetAttributes = BOOL(WINAPI*)(HWND, COLORREF*, BYTE*, DWORD*);
  // The function is looked up at run time, so the test still runs where USER32 lacks it; the alpha
  // checks are then skipped and the style checks remain. The step through void* converts between
  // unrelated function pointer types without a compiler complaint.
  auto get = reinterpret_cast<GetAttributes>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("USER32.dll"), "GetLayeredWindowAttributes")));
  if (get) {
    ASSERT_TRUE(get(window, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 100);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
  }
  RunCommand(window, Command::ToggleTransparent);
  EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE) & ~kept, 0);
}

TEST(TranslucencyOffer, NamedVersionsAndNewerWindowsWithLayeredWindows) {
  struct Case {
    uint32_t code;
    bool layered;
    uint32_t offered;
  };
  // Available layered windows are enough whatever the code, as the rows for 0 and 18 show. Without
  // them the code decides, and not by a simple threshold: 16 and 19 are offered, 18 between them
  // is not.
  const Case cases[] = {{16, false, 1}, {18, false, 0}, {19, false, 1}, {25, false, 1},
                        {0, false, 0},  {0, true, 1},   {18, true, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(TransparencyOffered(c.code, c.layered), c.offered) << "code " << c.code << " layered " << c.layered;
  EXPECT_TRUE(LayeredWindowsAvailable()) << "USER32 has SetLayeredWindowAttributes";
}

TEST_F(MainWindowTest, FullScreenCoversTheScreenOnTopAndComesBack) {
  RunCommand(window, Command::ToggleFullScreen);
  EXPECT_EQ(gWindow.FullScreen, 1u);
  EXPECT_TRUE(IsZoomed(window));
  EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // The message is sent by hand with a zeroed structure, so the nonzero values below come from the
  // window's own handler and not from defaults the system filled in.
  MINMAXINFO info{};
  SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  int caption = GetSystemMetrics(SM_CYCAPTION);
  // The maximised window is larger than the screen, so that its frame and caption lie outside.
  // With an 800 by 600 screen and a caption of 19, the size is 814 by 633 at -7, -26, which leaves
  // 7 pixels over at the left, right and bottom.
  EXPECT_EQ(info.ptMaxSize.x, GetSystemMetrics(SM_CXSCREEN) + 14);
  EXPECT_EQ(info.ptMaxSize.y, GetSystemMetrics(SM_CYSCREEN) + caption + 14);
  EXPECT_EQ(info.ptMaxPosition.x, -7);
  EXPECT_EQ(info.ptMaxPosition.y, -(caption + 7));
  EXPECT_EQ(info.ptMinTrackSize.x, 0);
  EXPECT_EQ(info.ptMaxTrackSize.y, 5000);
  RunCommand(window, Command::ToggleFullScreen);
  EXPECT_EQ(gWindow.FullScreen, 0u);
  EXPECT_FALSE(IsZoomed(window));
  EXPECT_FALSE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  RECT r;
  GetWindowRect(window, &r);
  EXPECT_EQ(r.right - r.left, 165);
}

TEST_F(MainWindowTest, MinimisingSetsWindowStateAndRestoringClearsIt) {
  // Puts another title on the window first, so that finding "Quib" after the restore proves the
  // title was written again.
  SetWindowTextA(window, "12:00");
  SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Pump();
  EXPECT_EQ(gWindow.State, WindowMinimised);
  SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  EXPECT_EQ(gWindow.State, WindowNormal);
  EXPECT_EQ(WindowText(window), "Quib");
}

TEST_F(MainWindowTest, HiddenButtonsMoveTheDisplayUpWhileCountingOrPending) {
  // The client height of 290 is 30 for the button bar and 260 for the display. Once the bar goes,
  // the display takes the full 290.
  SetClientSize(window, 480, 290);
  gSettings.HideButtons = 1;
  // The setting alone does not take the bar away; the count has to be started first.
  EXPECT_EQ(gLayout.barHeight, 30);
  RunCommand(window, Command::StartStop);
  EXPECT_FALSE(ButtonVisible(1001));
  EXPECT_FALSE(ButtonVisible(1005));
  EXPECT_EQ(gLayout.barHeight, 0);
  EXPECT_EQ(gLayout.timeRect.top, 0);
  EXPECT_EQ(gLayout.height, 290);
  // A time-up that stops the count keeps the display up until it is acknowledged.
  gCount.Running = 0;
  gCount.TimeUpPending = 1;
  LayoutDisplay(window);
  EXPECT_EQ(gLayout.barHeight, 0);
  // With a time-up pending this command acknowledges it and starts nothing, so neither reason to
  // hide the buttons remains and the bar returns.
  RunCommand(window, Command::StartStop);
  EXPECT_TRUE(ButtonVisible(1001));
  EXPECT_EQ(gLayout.barHeight, 30);
  EXPECT_EQ(gLayout.timeRect.top, 30);
}

TEST_F(MainWindowTest, HeaderAndTimeUpBandsNeedMoreThan100Pixels) {
  gSettings.ShowHeader = 1;
  gSettings.ShowTimeUpText = 1;
  // 131 less the bar of 30 leaves 101, just above the limit. The header gets a quarter, 101 / 4 =
  // 25 rounded down, and the time band follows it.
  SetClientSize(window, 300, 131);  // H = 101
  EXPECT_EQ(gLayout.height, 101);
  EXPECT_EQ(gLayout.headerBand.top, 0);
  EXPECT_EQ(gLayout.headerBand.bottom, 25);
  EXPECT_EQ(gLayout.timeBand.top, 25);
  EXPECT_EQ(gLayout.timeBand.bottom, 76);
  EXPECT_EQ(gLayout.timeUpBand.top, 77);
  EXPECT_EQ(gLayout.timeUpBand.bottom, 101);
  // The bands count from the top of the display, timeRect from the top of the client area, bar
  // included. Its top is one pixel below the header band (30 + 25 + 1), and its bottom of 106 is
  // the time band's 76 plus 30.
  EXPECT_EQ(gLayout.timeRect.top, 30 + 26);
  EXPECT_EQ(gLayout.timeRect.bottom, 131 - 25);
  // One pixel less gives exactly 100, which is not more than 100: both bands go and the time takes
  // the whole display, although both settings are still on.
  SetClientSize(window, 300, 130);  // H = 100
  EXPECT_EQ(gLayout.timeBand.top, 0);
  EXPECT_EQ(gLayout.timeBand.bottom, 100);
  EXPECT_EQ(gLayout.timeRect.top, 30);
  EXPECT_EQ(gLayout.timeRect.bottom, 130);
}

TEST(TimeFontHeight, AutoScaleAndFontSize) {
  struct Case {
    RECT band;
    uint32_t textWidth;
    uint32_t scaling;
    uint32_t fontSize;
    uint32_t height;
  };
  // The automatic height is the limiting side times FontSize over the divisor noted in the row,
  // rounded down: 200 * 100 / 600 = 33 for a width-limited text, 100 * 200 / 370 = 54 for a
  // height-limited one. The divisor grows with the width of the text.
  const Case cases[] = {
      {{0, 0, 400, 100}, 3, ScalingAuto, 100, 50},     // wide: height-limited, /200
      {{0, 0, 200, 150}, 5, ScalingAuto, 100, 33},     // narrow: width-limited, /600
      {{0, 0, 400, 100}, 4, ScalingAuto, 100, 40},     // /250
      {{0, 0, 400, 100}, 6, ScalingAuto, 200, 54},     // /370, FontSize as a percentage
      {{0, 0, 200, 150}, 7, ScalingAuto, 100, 25},     // /780
      {{0, 0, 200, 150}, 2, ScalingAuto, 100, 50},     // /400
      {{0, 10, 50, 10}, 2, ScalingAuto, 100, 0},       // an empty band counts as 1 high
      {{0, 0, 50, 50}, 2, ScalingFontSize, 100, 100},  // the font size itself
  };
  for (const Case& c : cases) {
    gLayout.timeBand = c.band;
    gTimeText.Width = c.textWidth;
    gSettings.SizeScaling = c.scaling;
    gSettings.FontSize = c.fontSize;
    EXPECT_EQ(TimeFontHeight(), c.height) << c.band.right << "x" << c.band.bottom - c.band.top << " width "
                                          << c.textWidth;
  }
  // gSettings is shared with the tests that run after this one, so the two settings are put back.
  gSettings.SizeScaling = ScalingAuto;
  gSettings.FontSize = 100;
}

TEST(SmallTextHeight, LongTextsInWideDisplaysHalve) {
  struct Case {
    RECT band;
    uint32_t bigText;
    uint32_t length;
    uint32_t height;
  };
  // The r in these rows agrees with ten times the band's width over its height: 400 * 10 / 100 =
  // 40, and 5 * 10 / 100 = 0. A ratio of 0 cannot be divided by, so such a band keeps the full 60.
  const Case cases[] = {
      {{0, 0, 400, 100}, 0, 40, 30},  // r = 40: 40*16/40 = 16 > 6
      {{0, 0, 400, 100}, 0, 15, 60},  // 15*16/40 = 6: not above 6
      {{0, 0, 400, 100}, 1, 40, 60},  // BigText keeps three quarters
      {{0, 0, 5, 100}, 0, 40, 60},    // r = 0
  };
  for (const Case& c : cases) {
    gLayout.timeBand = c.band;
    gSettings.BigText = c.bigText;
    EXPECT_EQ(SmallTextHeight(60, c.length), c.height) << "length " << c.length << " big " << c.bigText;
  }
  gSettings.BigText = 0;
}

TEST(Keys, SingleKeysBecomeCommands) {
  struct Case {
    WPARAM key;
    bool control;
    UINT message;
    int command;
  };
  // Message 0 means the key does nothing here. M and Q stand in for a right and a left click and
  // carry no command. Control turns V off but leaves S working, so the modifier is judged key by
  // key.
  const Case cases[] = {
      {VK_F1, false, WM_COMMAND, 1004}, {'S', false, WM_COMMAND, 1001}, {VK_ESCAPE, false, WM_COMMAND, 1001},
      {'R', false, WM_COMMAND, 1002},   {'O', false, WM_COMMAND, 1003}, {'M', false, WM_RBUTTONUP, 0},
      {'Q', false, WM_LBUTTONUP, 0},    {'V', false, WM_COMMAND, 1007}, {'V', true, 0, 0},
      {'S', true, WM_COMMAND, 1001},    {VK_TAB, false, 0, 0},          {'X', false, 0, 0},
  };
  for (const Case& c : cases) {
    KeyAction action = KeyCommand(c.key, c.control);
    EXPECT_EQ(action.message, c.message) << "key " << c.key << " ctrl " << c.control;
    EXPECT_EQ(action.command, c.command) << "key " << c.key << " ctrl " << c.control;
  }
}

TEST_F(MainWindowTest, KeysOnAButtonReachTheMainWindow) {
  HWND reset = GetDlgItem(window, 1002);
  // Posted and not sent, so that the key passes through the message loop, which also sees messages
  // meant for child windows. A sent message would go straight to the button's own procedure.
  PostMessageA(reset, WM_KEYDOWN, 'S', 0);
  Pump();
  EXPECT_EQ(gCount.Running, 1u) << "S on a button starts the count";
  PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  Pump();
  EXPECT_EQ(gCount.Running, 0u) << "Esc stops it";
  PostMessageA(window, WM_KEYDOWN, 'V', 0);
  Pump();
  EXPECT_EQ(gSettings.CountDirection, CountDown) << "V reverses";
}

TEST_F(MainWindowTest, LeftClickAcknowledgesAPendingTimeUp) {
  gCount.TimeUpPending = 1;
  // The point lies below the 30-pixel button bar, on the display itself.
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(50, 60));
  Pump();
  EXPECT_EQ(gCount.TimeUpPending, 0u);
  EXPECT_EQ(gCount.Running, 0u);
}

TEST_F(MainWindowTest, PaintDrawsTheTimeInTheColoursAndInvertsWhileFlashing) {
  SetClientSize(window, 480, 290);
  gSettings.TextColour = RGB(255, 255, 0);
  gSettings.BackColour = RGB(0, 0, 128);
  Repaint();
  ASSERT_NE(gLayout.bitmap, nullptr);
  Pixels normal = CaptureBitmap(gLayout.bitmap);
  ASSERT_EQ(normal.width, 480);
  ASSERT_EQ(normal.height, 260);
  RECT all{0, 0, 480, 260};
  // The counts of the normal picture are the yardstick for the flashing one: with the two colours
  // exchanged, each must turn up exactly as often as the other did before.
  int back = normal.Count(AsPixel(gSettings.BackColour), all);
  int text = normal.Count(AsPixel(gSettings.TextColour), all);
  EXPECT_GT(back, 480 * 260 / 2) << "mostly background";
  EXPECT_GT(text, 100) << "the time is drawn";
  EXPECT_EQ(normal.At(2, 2), AsPixel(gSettings.BackColour));

  gCount.FlashPhase = 1;
  Repaint();
  Pixels flashing = CaptureBitmap(gLayout.bitmap);
  EXPECT_EQ(flashing.Count(AsPixel(gSettings.TextColour), all), back) << "colours swapped";
  EXPECT_EQ(flashing.Count(AsPixel(gSettings.BackColour), all), text) << "colours swapped";
  gCount.FlashPhase = 2;
  Repaint();
  EXPECT_EQ(CaptureBitmap(gLayout.bitmap).Count(AsPixel(gSettings.BackColour), all), back) << "phase 2 is normal";
}

// Wine cannot turn high contrast on, so the test turns the display's high contrast on as
// the window does when the system reports it, and lets the system's answer (off) bring
// the stored colours back.
TEST_F(MainWindowTest, HighContrastPaintsInTheSystemsWindowTextAndWindowColours) {
  SetClientSize(window, 480, 290);
  gSettings.TextColour = RGB(255, 0, 0);
  gSettings.BackColour = RGB(0, 255, 0);
  uint32_t systemText = AsPixel(GetSysColor(COLOR_WINDOWTEXT));
  uint32_t systemBack = AsPixel(GetSysColor(COLOR_WINDOW));
  // If the system used one colour for both, the counts below could not tell text from background.
  ASSERT_NE(systemText, systemBack);
  RECT all{0, 0, 480, 260};
  // The end of the test depends on this: the window asks the system again on WM_SETTINGCHANGE, and
  // the stored colours come back only if the answer is off.
  EXPECT_FALSE(SystemHighContrast()) << "as Wine reports it";

  ApplyHighContrast(window, true);
  Repaint();
  Pixels contrast = CaptureBitmap(gLayout.bitmap);
  // The result is ignored because the folder may be there from an earlier test or run.
  CreateDirectoryA("screenshots", nullptr);
  EXPECT_TRUE(CaptureWholeWindow(window).SaveBmp("screenshots\\quib-480x320-high-contrast.bmp"));
  int back = contrast.Count(systemBack, all);
  int text = contrast.Count(systemText, all);
  EXPECT_GT(back, 480 * 260 / 2) << "the system's window colour behind";
  EXPECT_GT(text, 100) << "the time in the system's window text colour";
  EXPECT_EQ(contrast.Count(AsPixel(gSettings.TextColour), all), 0) << "not the stored text colour";
  EXPECT_EQ(contrast.Count(AsPixel(gSettings.BackColour), all), 0) << "not the stored background";
  gCount.FlashPhase = 1;
  Repaint();
  EXPECT_EQ(CaptureBitmap(gLayout.bitmap).Count(systemText, all), back) << "flashing swaps them";
  gCount.FlashPhase = 0;

  SendMessageA(window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  Repaint();
  Pixels normal = CaptureBitmap(gLayout.bitmap);
  EXPECT_GT(normal.Count(AsPixel(gSettings.BackColour), all), 480 * 260 / 2) << "off: the stored colours again";
  EXPECT_GT(normal.Count(AsPixel(gSettings.TextColour), all), 100);
}

TEST_F(MainWindowTest, TheWindowShowsTheBitmapBelowTheBar) {
  SetClientSize(window, 480, 290);
  gSettings.TextColour = White;
  gSettings.BackColour = RGB(0, 128, 0);
  Repaint();
  Pixels bitmap = CaptureBitmap(gLayout.bitmap);
  Pixels shown = CaptureClient(window);
  ASSERT_EQ(shown.height, 290);
  int same = 0, compared = 0;
  // Every third pixel in both directions is compared, 87 rows of 160, so 13920 points in all.
  for (int y = 0; y < 260; y += 3)
    for (int x = 0; x < 480; x += 3) {
      ++compared;
      if (shown.At(x, y + 30) == bitmap.At(x, y)) ++same;
    }
  EXPECT_EQ(same, compared) << "the bitmap lies 30 pixels down in the window";
  EXPECT_EQ(shown.At(200, 31), AsPixel(gSettings.BackColour));
  // The About button ends at 358 + 60 = 418, so this point lies on the bare bar to the right of
  // the buttons.
  EXPECT_NE(shown.At(470, 15), AsPixel(gSettings.BackColour)) << "the bar is not display";
}

TEST_F(MainWindowTest, HeaderAndTimeUpTextAreDrawnInTheirBands) {
  SetClientSize(window, 480, 290);
  gSettings.ShowHeader = 1;
  gSettings.ShowTimeUpText = 1;
  lstrcpyA(gSettings.HeaderText, "HEADER");
  lstrcpyA(gSettings.TimeUpText, "FINISHED");
  // Writing the settings directly moves nothing. The bands have to be worked out again before the
  // paint, and before the test uses them as the areas to count in.
  LayoutDisplay(window);
  Repaint();
  Pixels pixels = CaptureBitmap(gLayout.bitmap);
  uint32_t text = AsPixel(gSettings.TextColour);
  EXPECT_GT(pixels.Count(text, gLayout.headerBand), 20) << "header drawn";
  EXPECT_GT(pixels.Count(text, gLayout.timeUpBand), 20) << "time-up text drawn";
  gSettings.ShowHeader = 0;
  gSettings.ShowTimeUpText = 0;
  LayoutDisplay(window);
  Repaint();
  Pixels plain = CaptureBitmap(gLayout.bitmap);
  // The check covers any text in the top 40 rows, so the time itself has to stay below them too.
  RECT top{0, 0, 480, 40};
  EXPECT_EQ(plain.Count(text, top), 0) << "no header band without ShowHeader";
}

// The highest handle slot among many fresh graphics objects. They take every free slot
// and then new ones, so each object a paint leaves behind raises the figure by one.
uint32_t HighestFreshSlot() {
  std::vector<HBRUSH> probes;
  uint32_t highest = 0;
  for (int i = 0; i < 3000; ++i) {
    HBRUSH probe = CreateSolidBrush(RGB(1, 2, 3));
    if (!probe) break;
    probes.push_back(probe);
    // The low 16 bits of a graphics object's handle are its slot in the handle table; the bits
    // above them are no part of the slot number.
    highest = std::max(highest, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(probe) & 0xFFFF));
  }
  // The probes stay alive until the loop is over, since a deleted one would free its slot for the
  // next. They are deleted here so that the measurement leaves nothing behind itself.
  for (HBRUSH probe : probes) DeleteObject(probe);
  return highest;
}

TEST_F(MainWindowTest, PaintsLeaveNoGraphicsObjectsBehind) {
  SetClientSize(window, 480, 290);
  gSettings.ShowHeader = 1;
  gSettings.ShowTimeUpText = 1;
  LayoutDisplay(window);
  // One paint before the first measurement lets the window create the objects it keeps, which
  // would otherwise look like a leak.
  Repaint();
  DWORD objectsBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  uint32_t slotBefore = HighestFreshSlot();
  // Two hundred paints set a real leak apart from chance: one object left per paint would raise
  // the figure by about 200, against an allowance of 2. The alternating phase covers both normal
  // and inverted painting.
  for (int i = 0; i < 200; ++i) {
    gCount.FlashPhase = i % 2;
    gTimeText.Changed = 2;
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
  }
  gCount.FlashPhase = 0;
  if (objectsBefore != 0) {
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), objectsBefore + 2) << "after 200 paints";
  } else {
    // This system does not count the objects; the handle slots they take show a leak.
    EXPECT_LE(HighestFreshSlot(), slotBefore + 2) << "after 200 paints";
  }
}

// Closes the first modal window of this thread titled WatchedTitle, noting that it opened.
const char* WatchedTitle = nullptr;
bool WatchedOpened = false;

// Called for each top-level window of the thread; TRUE goes on to the next and FALSE ends the
// search. The main window is passed over, and the title must match exactly.
BOOL CALLBACK CloseWatched(HWND candidate, LPARAM) {
  char title[64] = "";
  GetWindowTextA(candidate, title, sizeof title);
  if (!IsWindowVisible(candidate) || candidate == gWindow.Main || strcmp(title, WatchedTitle) != 0) return TRUE;
  WatchedOpened = true;
  // The options sheet ends by its Cancel button, the About box by Close (id 1).
  PostMessageA(candidate, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  // Both closing messages go to whichever window was found. They are posted, so this callback
  // returns before the window begins to close.
  PostMessageA(candidate, WM_COMMAND, IDOK, 0);
  return FALSE;
}

// A modal window runs its own message loop and holds up the test's code until it closes. That loop
// still dispatches this thread's timers, so the search can run and close the window from inside.
void CALLBACK LookForWatched(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), CloseWatched, 0);
}

TEST_F(MainWindowTest, OptionsAndAboutOpenOnlyWhenNotOpenAlready) {
  struct Case {
    WPARAM key;
    int command;
    uint32_t* openFlag;
    const char* title;
  };
  const Case cases[] = {{'O', 0, &gOptions.SheetOpen, "Quib 1.22"}, {0, Command::About, &gOptions.AboutOpen, "About Quib"}};
  // A timer without a window gets its id from the system, so the returned value is needed to stop
  // it. At 100 ms it looks several times within each Pump(800).
  UINT_PTR timer = SetTimer(nullptr, 0, 100, LookForWatched);
  for (const Case& c : cases) {
    WatchedTitle = c.title;
    // The case with the flag already set comes first and must open nothing. With the flag clear,
    // the same key or command must open the window, which the timer then closes.
    for (uint32_t alreadyOpen : {1u, 0u}) {
      *c.openFlag = alreadyOpen;
      WatchedOpened = false;
      if (c.key) PostMessageA(window, WM_KEYDOWN, c.key, 0);
      else PostMessageA(window, WM_COMMAND, static_cast<WPARAM>(c.command), 0);
      Pump(800);
      EXPECT_EQ(WatchedOpened, alreadyOpen == 0) << c.title << " already open: " << alreadyOpen;
      *c.openFlag = 0;
    }
  }
  KillTimer(nullptr, timer);
}

// Saves what a user sees, for a look by eye: the counting window small and medium, with
// header and time-up text, and flashing. The medium ones are checked for their bands.
TEST_F(MainWindowTest, ScreenshotsOfTheCountingWindow) {
  CreateDirectoryA("screenshots", nullptr);
  gSettings.CountDirection = CountDown;
  RunCommand(window, Command::SelectPresetFirst);
  RunCommand(window, Command::StartStop);
  // Leaves 300000 - 83456 = 216544 ms, so the tick below must report that the time is not up.
  TestTick += 83456;
  uint32_t titleRewritten = 0;
  ASSERT_EQ(CountTick(titleRewritten), TickNotUp);
  Repaint();
  EXPECT_EQ(CurrentTimeText(), Formatted(300000 - 83456));
  EXPECT_TRUE(CaptureWholeWindow(window).SaveBmp("screenshots\\quib-165x120-counting.bmp"));

  gSettings.ShowHeader = 1;
  gSettings.ShowTimeUpText = 1;
  // Follows the two settings above on purpose: the change of size lays the display out with both
  // bands, and this test does not call LayoutDisplay itself.
  RunCommand(window, Command::SetSizeMedium);
  gTimeText.Changed = 2;
  Repaint();
  Pixels medium = CaptureClient(window);
  EXPECT_TRUE(CaptureWholeWindow(window).SaveBmp("screenshots\\quib-480x320-header-timeup.bmp"));
  uint32_t text = AsPixel(gSettings.TextColour);
  uint32_t back = AsPixel(gSettings.BackColour);
  // Moves a band from display to client coordinates, since the captures here include the button
  // bar. The rectangle is passed by value, so gLayout stays as it is.
  auto inClient = [](RECT band) {
    OffsetRect(&band, 0, gLayout.barHeight);
    return band;
  };
  EXPECT_GT(medium.Count(text, inClient(gLayout.headerBand)), 50) << "header text in its band";
  EXPECT_GT(medium.Count(text, inClient(gLayout.timeBand)), 500) << "the time in its band";
  EXPECT_GT(medium.Count(text, inClient(gLayout.timeUpBand)), 50) << "time-up text in its band";
  EXPECT_EQ(medium.At(1, gLayout.barHeight + 1), back);

  gCount.FlashPhase = 1;
  Repaint();
  Pixels flashing = CaptureClient(window);
  EXPECT_TRUE(CaptureWholeWindow(window).SaveBmp("screenshots\\quib-480x320-flashing.bmp"));
  EXPECT_EQ(flashing.At(1, gLayout.barHeight + 1), text) << "inverted while flashing";
  EXPECT_GT(flashing.Count(back, inClient(gLayout.timeBand)), 500) << "the time in the background colour";
}

// Each image of the program's two icons (stored as PNG) loads and draws its picture; the
// window class takes the first.
TEST_F(MainWindowTest, IconsDrawAtEachStoredSize) {
  for (int id : {QUIB_ICON, QUIB_ICON_SECOND}) {
    for (int size : {16, 32, 48}) {
      int drawn = IconPixelsDrawn(gWindow.Instance, id, size);
      // At 16 pixels the picture must cover more than 64 of the 256 points and fewer than all of
      // them: neither nearly blank nor a filled square.
      EXPECT_GT(drawn, size * size / 4) << "icon " << id << " at " << size << " pixels covers " << drawn;
      EXPECT_LT(drawn, size * size) << "icon " << id << " at " << size << " pixels has no transparent part";
    }
  }
  EXPECT_NE(GetClassLongPtrA(window, GCLP_HICON), 0) << "the large class icon";
  EXPECT_NE(GetClassLongPtrA(window, GCLP_HICONSM), 0) << "the small class icon";
}

// A change of the time repaints only the characters that changed, and what it paints is
// what a paint of the whole window shows: through every step of a count down in tenths,
// large and italic, with the texts that grow or shrink, and the header and time-up text.
TEST_F(MainWindowTest, TimeChangesRepaintOnlyWhatChangedAndLookAsAWholePaint) {
  gSettings.CountDirection = CountDown;
  gSettings.FontStyle = 1;
  gSettings.FontWeight = 700;
  RunCommand(window, Command::SetSizeMedium);
  // The steps include a change of the last tenth alone (600400 to 600300) and the crossings of ten
  // minutes, one minute and ten seconds, where several characters change at once.
  const uint32_t times[] = {600400, 600300, 600000, 599900, 599000, 598900, 590000, 60000, 59900, 10000, 9900};
  for (uint32_t texts : {0u, 1u}) {
    gSettings.ShowHeader = texts;
    gSettings.ShowTimeUpText = texts;
    LayoutDisplay(window);
    // Writes the text straight into the shared state and paints it whole, so that the first step
    // has a known picture to change from.
    FormatTime(times[0], gTimeText.Text);
    Repaint();
    for (size_t i = 1; i < std::size(times); ++i) {
      std::string what = Formatted(times[i - 1]) + " to " + Formatted(times[i]) + (texts ? " with texts" : "");
      FormatTime(times[i], gTimeText.Text);
      InvalidateChangedTime(window);
      RECT update{};
      // The area has to be read before UpdateWindow, because painting clears it.
      ASSERT_TRUE(GetUpdateRect(window, &update, FALSE)) << what;
      std::string before = Formatted(times[i - 1]), after = Formatted(times[i]);
      // True when the texts have the same length and differ at most in their last character. The
      // area to repaint must then be narrower than a third of the time's rectangle.
      if (before.size() == after.size() && before.compare(0, before.size() - 1, after, 0, after.size() - 1) == 0) {
        EXPECT_LT(update.right - update.left, (gLayout.timeRect.right - gLayout.timeRect.left) / 3)
            << what << ": only the last character changed";
      }
      UpdateWindow(window);
      // The partial paint is captured before Repaint draws over it. That whole paint is the
      // picture to compare with and also the starting point of the next step.
      Pixels changed = CaptureClient(window);
      Repaint();
      Pixels whole = CaptureClient(window);
      // Two failed captures would both be empty and compare as equal.
      ASSERT_FALSE(whole.empty());
      EXPECT_TRUE(changed.data == whole.data) << what << ": the repaint differs from a whole paint";
    }
  }
}

}  // namespace
