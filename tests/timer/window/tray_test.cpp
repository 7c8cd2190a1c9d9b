// The tray icon: minimising with and without MinimiseToTray, the tip, double-click and
// right click on the icon, and the icon coming back when the task bar starts again.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>

#include "context_menu.h"
#include "count.h"
#include "main_window.h"
#include "options.h"
#include "platform.h"
#include "menus_fixture.h"
#include "resource.h"
#include "settings.h"
#include "startup.h"
#include "time_text.h"
#include "tray.h"

namespace {

// NIM_MODIFY succeeds only for an icon the shell has.
bool IconPresent(HWND window) { return UpdateTrayIcon(window, NIM_MODIFY, "probe"); }

class Tray : public testing::Test {
 protected:
  void SetUp() override {
    window = RestoredTimerWindow();
  }
  void TearDown() override {
    (void)UpdateTrayIcon(window, NIM_DELETE, "");
    ShowWindow(window, SW_RESTORE);
    PumpFor(50);
    ResetMenuTestState();
  }
  void Minimise() {
    // A posted WM_SYSCOMMAND is dropped under Wine; a sent one minimises.
    SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    PumpFor(50);
  }
  HWND window = nullptr;
};

TEST(TrayRecord, HasTheSizeFlagsAndMessageOfItsForm) {
  NOTIFYICONDATAW record;
  memset(&record, 0x5A, sizeof record);
  FillTrayRecord(record, GetDesktopWindow(), "Quib 1.22");
  EXPECT_EQ(record.cbSize, sizeof(void*) == 4 ? 936u : 952u) << "the Windows 2000 form (its 64-bit size)";
  EXPECT_EQ(record.hWnd, GetDesktopWindow());
  EXPECT_EQ(record.uID, 0u);
  EXPECT_EQ(record.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
  EXPECT_EQ(record.uCallbackMessage, 1029u);
  EXPECT_STREQ(record.szTip, L"Quib 1.22");
  EXPECT_EQ(record.szInfo[0], 0) << "the rest of the record is cleared";
}

TEST(TrayRecord, CutsTheTipAt127Characters) {
  struct TipCase {
    size_t length;
    size_t kept;
  };
  for (TipCase c : {TipCase{0, 0}, TipCase{126, 126}, TipCase{127, 127}, TipCase{128, 127}, TipCase{300, 127}}) {
    std::wstring tip;
    for (size_t i = 0; i < c.length; i++) tip += static_cast<wchar_t>('a' + i % 26);
    NOTIFYICONDATAW record;
    FillTrayRecord(record, nullptr, std::string(tip.begin(), tip.end()).c_str());
    EXPECT_EQ(std::wstring(record.szTip), tip.substr(0, c.kept)) << "tip of " << c.length;
  }
  // A character outside the code page is kept whole, and one that would not fit is left out.
  NOTIFYICONDATAW record;
  FillTrayRecord(record, nullptr, "Таймер \xF0\x9F\x8D\xB5");
  EXPECT_STREQ(record.szTip, L"Таймер \xD83C\xDF75");
  std::string cut(126, 'a');
  FillTrayRecord(record, nullptr, (cut + "\xF0\x9F\x8D\xB5").c_str());
  EXPECT_EQ(std::wstring(record.szTip), std::wstring(126, L'a')) << "a surrogate pair is not split";
}

TEST(TrayRecord, TipIsTheTimeWhileRunning) {
  ResetMenuTestState();
  char tip[64];
  CurrentTrayTip(tip, sizeof tip);
  EXPECT_STREQ(tip, "Quib 1.22") << "stopped";
  gCount.Running = 1;
  FormatTime(3725450, gTimeText.Text);
  CurrentTrayTip(tip, sizeof tip);
  EXPECT_STREQ(tip, "1:02:05.4") << "running";
  ResetMenuTestState();
}

TEST_F(Tray, MinimiseWithMinimiseToTrayHidesIntoTheTray) {
  gSettings.MinimiseToTray = 1;
  Minimise();
  EXPECT_EQ(gWindow.State, static_cast<uint32_t>(WindowInTray));
  EXPECT_FALSE(IsWindowVisible(window)) << "hidden";
  EXPECT_TRUE(IconPresent(window)) << "the icon was added";
}

TEST_F(Tray, MinimiseWithoutMinimiseToTrayGoesToTheTaskBar) {
  gSettings.MinimiseToTray = 0;
  Minimise();
  EXPECT_EQ(gWindow.State, static_cast<uint32_t>(WindowMinimised));
  EXPECT_TRUE(IsWindowVisible(window)) << "still on the task bar";
  EXPECT_TRUE(IsIconic(window));
  EXPECT_FALSE(IconPresent(window)) << "no icon";
  ShowWindow(window, SW_RESTORE);
  PumpFor(50);
  char title[32] = "";
  GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, "Quib") << "restoring sets the title back";
  EXPECT_EQ(gWindow.State, static_cast<uint32_t>(WindowNormal));
}

// When the icon cannot be added (here: the shell refuses a second icon of the same id) the
// window is not hidden, so that it can always be found again.
TEST_F(Tray, WindowStaysOnTheTaskBarWhenTheIconFails) {
  ASSERT_TRUE(UpdateTrayIcon(window, NIM_ADD, "taken"));
  gSettings.MinimiseToTray = 1;
  Minimise();
  EXPECT_EQ(gWindow.State, static_cast<uint32_t>(WindowMinimised));
  EXPECT_TRUE(IsWindowVisible(window)) << "not hidden";
}

TEST_F(Tray, DoubleClickRestoresAndRemovesTheIcon) {
  gSettings.MinimiseToTray = 1;
  Minimise();
  ASSERT_TRUE(IconPresent(window));
  SendMessageA(window, TrayNotify, 0, WM_LBUTTONDBLCLK);
  PumpFor(50);
  EXPECT_EQ(gWindow.State, static_cast<uint32_t>(WindowNormal));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_FALSE(IsIconic(window)) << "restored";
  EXPECT_FALSE(IconPresent(window)) << "the icon was removed";
}

TEST_F(Tray, NotificationsOfAnotherIconDoNothing) {
  gSettings.MinimiseToTray = 1;
  Minimise();
  SendMessageA(window, TrayNotify, 1, WM_LBUTTONDBLCLK);
  PumpFor(50);
  EXPECT_EQ(gWindow.State, static_cast<uint32_t>(WindowInTray));
  EXPECT_FALSE(IsWindowVisible(window));
}

// A right click on the icon opens the context menu, which ends with the button commands.
TEST_F(Tray, RightClickOpensTheMenu) {
  gSettings.MinimiseToTray = 1;
  Minimise();
  int entries = 0;
  UINT last = 0;
  bool opened = RunWhileWatching(
      [&] {
        SendMessageA(window, TrayNotify, 0, WM_RBUTTONDOWN);
        PumpFor(100);  // the posted WM_RBUTTONUP opens the menu here
      },
      [&] {
        HWND popup = FindOwnWindow("#32768");
        if (!popup) return false;
        HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
        entries = GetMenuItemCount(menu);
        last = GetMenuItemID(menu, entries - 1);
        RECT rect;
        GetWindowRect(popup, &rect);
        SaveScreenshot(rect, "menus_tray_menu");
        EndMenu();
        return true;
      });
  ASSERT_TRUE(opened) << "no menu opened";
  EXPECT_EQ(last, static_cast<UINT>(Command::Exit)) << "the tray menu ends with Exit";
  EXPECT_EQ(entries, 15) << "without On Top and Size, with the languages, the separator and three commands";
}

// The M key and a right click on the display open the same menu at the pointer.
TEST_F(Tray, RightButtonUpOpensTheMenuAtThePointer) {
  SetCursorPos(600, 400);
  POINT pointer{};
  RECT rect{};
  bool opened = RunWhileWatching([&] { SendMessageA(window, WM_RBUTTONUP, 0, 0); },
                                 [&] {
                                   HWND popup = FindOwnWindow("#32768");
                                   if (!popup) return false;
                                   GetWindowRect(popup, &rect);
                                   // Read here: a Wine virtual desktop may not move the pointer.
                                   GetCursorPos(&pointer);
                                   SaveScreenshot(rect, "menus_context_menu");
                                   EndMenu();
                                   return true;
                                 });
  ASSERT_TRUE(opened) << "no menu opened";
  EXPECT_EQ(rect.right, pointer.x) << "right edge at the pointer";
  EXPECT_EQ(rect.top, pointer.y) << "top at the pointer";
}

// The M key of the message loop opens the same menu.
TEST_F(Tray, MKeyOpensTheMenu) {
  UINT last = 0;
  bool languages = false;
  bool opened = RunWhileWatching(
      [&] {
        MSG key{window, WM_KEYDOWN, 'M', 0, 0, {}};
        HandleLoopMessage(window, key);
        PumpFor(100);  // the posted WM_RBUTTONUP opens the menu here
      },
      [&] {
        HWND popup = FindOwnWindow("#32768");
        if (!popup) return false;
        HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
        last = GetMenuItemID(menu, GetMenuItemCount(menu) - 2);
        languages = GetSubMenu(menu, GetMenuItemCount(menu) - 1) != nullptr;
        EndMenu();
        return true;
      });
  ASSERT_TRUE(opened) << "no menu opened";
  EXPECT_EQ(last, static_cast<UINT>(Command::Options)) << "the normal menu ends with Options";
  EXPECT_TRUE(languages) << "and the languages";
}

// In a Wine virtual desktop (with a task bar): when the task bar starts again, the icon of
// a window in the tray comes back.
TEST_F(Tray, DesktopIconComesBackWhenTheTaskBarStarts) {
  if (!FindWindowA("Shell_TrayWnd", nullptr)) GTEST_SKIP() << "no task bar: run in a virtual desktop";
  gSettings.MinimiseToTray = 1;
  Minimise();
  ASSERT_TRUE(IconPresent(window));
  ASSERT_TRUE(UpdateTrayIcon(window, NIM_DELETE, "")) << "the shell lost the icon";
  ASSERT_FALSE(IconPresent(window));
  // As the shell announces it: to every top-level window, without waiting for any.
  SendNotifyMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  PumpFor(100);
  EXPECT_TRUE(IconPresent(window)) << "the icon was added again";
  EXPECT_FALSE(IsWindowVisible(window)) << "still in the tray";
}

// A window that is not in the tray adds no icon when the task bar starts.
TEST_F(Tray, TaskBarStartAddsNoIconOutsideTheTray) {
  SendMessageA(window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  PumpFor(50);
  EXPECT_FALSE(IconPresent(window));
}

}  // namespace
