// The timer on the screen: full-screen limits per monitor, the layout at the screen's DPI
// (96, or 192 in the high-DPI run), WM_DPICHANGED and the declared DPI awareness.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "display.h"
#include "dpi.h"
#include "full_screen_limits.h"
#include "main_window.h"
#include "options.h"
#include "platform.h"
#include "menus_fixture.h"
#include "resource.h"
#include "question_box.h"
#include "question_box_ids.h"
#include "settings.h"
#include "startup.h"

namespace {

// The DPI the test run set in the prefix (QUIB_TEST_DPI, 96 when not set).
UINT ExpectedDpi() {
  char value[16] = "";
  if (GetEnvironmentVariableA("QUIB_TEST_DPI", value, sizeof value) == 0) return 96;
  return static_cast<UINT>(atoi(value));
}

int Scaled(int pixels) { return MulDiv(pixels, static_cast<int>(ExpectedDpi()), 96); }

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// A child's rectangle in its parent's client coordinates.
RECT ChildRect(HWND parent, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(parent, id), &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void ExpectRect(const RECT& got, int left, int top, int right, int bottom, const char* what) {
  EXPECT_EQ(got.left, left) << what;
  EXPECT_EQ(got.top, top) << what;
  EXPECT_EQ(got.right, right) << what;
  EXPECT_EQ(got.bottom, bottom) << what;
}

struct LimitsCase {
  const char* name;
  RECT monitor;
  int caption, frame;
  POINT size, position;
};

// With one monitor at the origin the figures are the screen's: width + 14 by height +
// caption + 14 at (-7, -(caption + 7)); another monitor is covered from its own corner.
const LimitsCase LimitsCases[] = {
    {"primary 1280x1024", {0, 0, 1280, 1024}, 19, 7, {1294, 1057}, {-7, -26}},
    {"primary 1920x1080", {0, 0, 1920, 1080}, 23, 7, {1934, 1117}, {-7, -30}},
    {"right of the primary", {1920, 0, 3200, 1024}, 19, 7, {1294, 1057}, {1913, -26}},
    {"left of and above", {-1600, -300, 0, 900}, 19, 7, {1614, 1233}, {-1607, -326}},
    {"192 DPI", {0, 0, 2560, 1440}, 37, 14, {2588, 1505}, {-14, -51}},
};

TEST(FullScreenLimits, FollowTheMonitorRectangle) {
  for (const LimitsCase& c : LimitsCases) {
    MINMAXINFO info{};
    FullScreenLimitsForMonitor(c.monitor, c.caption, c.frame, &info);
    EXPECT_EQ(info.ptMaxSize.x, c.size.x) << c.name;
    EXPECT_EQ(info.ptMaxSize.y, c.size.y) << c.name;
    EXPECT_EQ(info.ptMaxPosition.x, c.position.x) << c.name;
    EXPECT_EQ(info.ptMaxPosition.y, c.position.y) << c.name;
    EXPECT_EQ(info.ptMinTrackSize.x, 0) << c.name;
    EXPECT_EQ(info.ptMinTrackSize.y, 0) << c.name;
    EXPECT_EQ(info.ptMaxTrackSize.x, 5000) << c.name;
    EXPECT_EQ(info.ptMaxTrackSize.y, 5000) << c.name;
  }
}

// With one monitor the main window's limits are the primary screen's figures.
TEST(FullScreenLimits, OfTheMainWindowWithOneMonitor) {
  HWND window = TimerWindow();
  if (GetSystemMetrics(SM_CMONITORS) != 1) GTEST_SKIP() << "the screen has several monitors";
  MINMAXINFO info{};
  FullScreenLimits(&info);
  int caption = GetSystemMetrics(SM_CYCAPTION), frame = Scaled(7);
  EXPECT_EQ(WindowDpi(window), ExpectedDpi());
  EXPECT_EQ(info.ptMaxSize.x, GetSystemMetrics(SM_CXSCREEN) + 2 * frame);
  EXPECT_EQ(info.ptMaxSize.y, GetSystemMetrics(SM_CYSCREEN) + caption + 2 * frame);
  EXPECT_EQ(info.ptMaxPosition.x, -frame);
  EXPECT_EQ(info.ptMaxPosition.y, -(caption + frame));
}

class Screen : public testing::Test {
 protected:
  void SetUp() override {
    window = RestoredTimerWindow();
  }
  void TearDown() override { ResetMenuTestState(); }
  HWND window = nullptr;
};

// At 96 DPI every figure is exactly as given; at 192 DPI twice that.
TEST_F(Screen, LayoutFollowsTheDpi) {
  ASSERT_EQ(WindowDpi(window), ExpectedDpi()) << "the prefix's LogPixels";
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // all of it on the screen
  SendMessageA(window, WM_COMMAND, Command::SetSizeSmall, 0);
  PumpFor(50);
  RECT rect = WindowRect(window);
  EXPECT_EQ(rect.right - rect.left, Scaled(165)) << "Small";
  EXPECT_EQ(rect.bottom - rect.top, Scaled(120)) << "Small";
  SendMessageA(window, WM_COMMAND, Command::SetSizeMedium, 0);
  PumpFor(50);
  rect = WindowRect(window);
  EXPECT_EQ(rect.right - rect.left, Scaled(480)) << "Medium";
  EXPECT_EQ(rect.bottom - rect.top, Scaled(320)) << "Medium";
  ExpectRect(ChildRect(window, Command::StartStop), Scaled(3), Scaled(3), Scaled(73), Scaled(28), "Start");
  ExpectRect(ChildRect(window, Command::Reverse), Scaled(172), Scaled(3), Scaled(232), Scaled(28), "direction");
  ExpectRect(ChildRect(window, Command::About), Scaled(358), Scaled(3), Scaled(418), Scaled(28), "About");
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(gLayout.barHeight, Scaled(30)) << "the button bar";
  EXPECT_EQ(gLayout.timeRect.top, Scaled(30));
  EXPECT_EQ(gLayout.height, client.bottom - Scaled(30));
  PumpFor(300);  // let the display paint
  SaveScreenshot(WindowRect(window), "menus_window");
  SendMessageA(window, WM_COMMAND, Command::SetSizeSmall, 0);
  PumpFor(50);
}

// The first size of the window is 165 x 120 at the screen's DPI.
TEST_F(Screen, NewWindowHasTheScaledSize) {
  HWND second = CreateMainWindow();
  ASSERT_NE(second, nullptr);
  RECT rect = WindowRect(second);
  EXPECT_EQ(rect.right - rect.left, Scaled(165));
  EXPECT_EQ(rect.bottom - rect.top, Scaled(120));
  // The creation step makes gWindow.Main the new window; the tests go on with the first.
  SetWindowLongPtrA(second, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcA));
  DestroyWindow(second);
  gWindow.Main = window;
}

// A sent WM_DPICHANGED moves the window to the suggested rectangle and lays it out again,
// buttons included, even when the size stays.
TEST_F(Screen, DpiChangedTakesTheSuggestedRectangle) {
  UINT dpi = WindowDpi(window);
  RECT suggested = {50, 60, 50 + Scaled(480), 60 + Scaled(320)};
  SetWindowPos(GetDlgItem(window, Command::StartStop), nullptr, 0, 0, 5, 5, SWP_NOZORDER);
  SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  PumpFor(50);
  RECT rect = WindowRect(window);
  ExpectRect(rect, suggested.left, suggested.top, suggested.right, suggested.bottom, "window");
  ExpectRect(ChildRect(window, Command::StartStop), Scaled(3), Scaled(3), Scaled(73), Scaled(28), "Start");
  SetWindowPos(GetDlgItem(window, Command::Reset), nullptr, 0, 0, 5, 5, SWP_NOZORDER);
  SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  PumpFor(50);
  ExpectRect(ChildRect(window, Command::Reset), Scaled(74), Scaled(3), Scaled(144), Scaled(28), "Reset, same size");
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(gLayout.width, client.right);
  EXPECT_EQ(gLayout.timeRect.bottom, client.bottom);
}

// Full screen: the window takes the full-screen limits, so that its frame and caption lie
// outside the monitor and its client area covers the whole monitor.
TEST_F(Screen, FullScreenCoversTheMonitor) {
  SendMessageA(window, WM_COMMAND, Command::ToggleFullScreen, 0);
  PumpFor(200);
  RECT rect = WindowRect(window), client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  MINMAXINFO limits{};
  FullScreenLimits(&limits);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  bool zoomed = IsZoomed(window);
  SaveScreenshot(monitor.rcMonitor, "menus_full_screen");
  SendMessageA(window, WM_COMMAND, Command::ToggleFullScreen, 0);
  PumpFor(50);
  EXPECT_TRUE(zoomed) << "maximised";
  ExpectRect(rect, limits.ptMaxPosition.x, limits.ptMaxPosition.y, limits.ptMaxPosition.x + limits.ptMaxSize.x,
             limits.ptMaxPosition.y + limits.ptMaxSize.y, "window in full screen");
  EXPECT_LE(client.left, monitor.rcMonitor.left) << "client area covers the monitor";
  EXPECT_LE(client.top, monitor.rcMonitor.top) << "client area covers the monitor";
  EXPECT_GE(client.right, monitor.rcMonitor.right) << "client area covers the monitor";
  EXPECT_GE(client.bottom, monitor.rcMonitor.bottom) << "client area covers the monitor";
  EXPECT_FALSE(IsZoomed(window)) << "left full screen";
  EXPECT_EQ(gWindow.FullScreen, 0u);
}

// The question box's fonts (20 and 16 high at 96 DPI) follow the DPI.
TEST_F(Screen, QuestionBoxFontsFollowTheDpi) {
  LONG button = 0, message = 0;
  auto fontHeight = [](HWND control) {
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
  };
  bool shown = RunWhileWatching(
      [&] {
        Question question;
        question.text = "Reset the count?";
        question.firstButton = "Yes";
        question.secondButton = "No";
        question.mode = SmallMessageMode;
        (void)AskQuestion(window, question);
      },
      [&] {
        HWND box = FindOwnWindow("#32770");
        if (!box) return false;
        button = fontHeight(GetDlgItem(box, IDOK));
        message = fontHeight(GetDlgItem(box, QUESTION_BOX_MESSAGE));
        SendDlgItemMessageA(box, IDCANCEL, BM_CLICK, 0, 0);
        return true;
      });
  ASSERT_TRUE(shown) << "the question box did not open";
  EXPECT_EQ(button, Scaled(20)) << "the large font";
  EXPECT_EQ(message, Scaled(16)) << "the small font (mode 10)";
}

// The manifest declares per-monitor awareness (version 2, system-aware before it); the
// window reads back as per-monitor aware. (Wine knows no version 2 and reports version 1.)
TEST(DpiAwareness, IsDeclaredAndReadBack) {
  HWND window = TimerWindow();
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  ASSERT_NE(found, nullptr) << "the program's manifest";
  std::string manifest(static_cast<const char*>(LockResource(LoadResource(nullptr, found))),
                       SizeofResource(nullptr, found));
  EXPECT_NE(manifest.find(">PerMonitorV2, System</dpiAwareness>"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos) << manifest;

  using ContextOf = HANDLE(WINAPI*)(HWND);
  using AwarenessOf = int(WINAPI*)(HANDLE);
  auto contextOf = LateUser32Function<ContextOf>("GetWindowDpiAwarenessContext");
  auto awarenessOf = LateUser32Function<AwarenessOf>("GetAwarenessFromDpiAwarenessContext");
  if (!contextOf || !awarenessOf) {
    EXPECT_TRUE(IsProcessDPIAware()) << "system-aware fallback";
    return;
  }
  EXPECT_EQ(awarenessOf(contextOf(window)), 2) << "DPI_AWARENESS_PER_MONITOR_AWARE";
}

}  // namespace
