// The time-up's balloon in the real Quib.exe on Wine's desktop: the time-up of a minimised
// timer has a balloon come from its tray icon, and the answer takes the icon, and with it
// the balloon, away.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "question_box_ids.h"
#include "quib_run.h"
#include "resource.h"
#include "win32_support.h"

namespace {

bool IsBalloon(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & TTS_BALLOON) != 0; }

// A shown balloon of the desktop's tray (another process's tooltip window).
HWND FindBalloon() {
  WindowQuery query;
  query.className = TOOLTIPS_CLASSA;
  query.matches = IsBalloon;
  return FindTopWindow(query);
}

HWND WaitForBalloon(bool shown, int ms) {
  for (int waited = 0; waited < ms; waited += 50) {
    HWND balloon = FindBalloon();
    if ((balloon != nullptr) == shown) return balloon;
    Sleep(50);
  }
  return FindBalloon();
}

TEST(Balloon, TheTimeUpOfAMinimisedTimerHasABalloonFromItsTrayIconUntilAnswered) {
  QuibRun run("balloon");
  HWND main = run.StartPastWelcome("/s=3 b");
  ASSERT_NE(main, nullptr);
  if (!FindWindowA("Shell_TrayWnd", nullptr)) GTEST_SKIP() << "no task bar: run on a Wine desktop";
  // A posted WM_SYSCOMMAND is dropped under Wine; a sent one minimises.
  SendMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(IsIconic(main));
  ASSERT_EQ(FindBalloon(), nullptr) << "a balloon before the time-up";
  PostMessageA(main, WM_COMMAND, Command::StartStop, 0);
  HWND box = run.QuestionBox(10000);
  ASSERT_NE(box, nullptr) << "the time-up window";
  // Wine's tray shows a balloon two seconds after it is asked for.
  HWND balloon = WaitForBalloon(true, 8000);
  ASSERT_NE(balloon, nullptr) << "no balloon from the tray icon";
  RECT area;
  GetWindowRect(balloon, &area);
  CreateDirectoryA("screenshots", nullptr);
  EXPECT_TRUE(CaptureScreen(RECT{area.left - 40, area.top - 40, area.right + 40, area.bottom + 60})
                  .SaveBmp("screenshots\\quib-time-up-balloon.bmp"));
  QuibRun::Press(box, IDOK);
  EXPECT_EQ(WaitForBalloon(false, 5000), nullptr) << "the answer takes the icon and its balloon away";
  EXPECT_TRUE(run.CloseAndWait(main));
}

}  // namespace
