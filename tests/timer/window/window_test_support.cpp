/*
 * Stands in for the platform's time functions and drives the real main window in tests. The
 * Platform functions answer from TestTick and TestUtc, so time stands still until a test changes
 * these. The suite's setup fills the folders and strings and registers the window class once,
 * before any test creates its window. Pump hands messages to LoopStep, which reads gWindow.Main
 * anew for each one.
 */
#include "window_test_support.h"

#include "folders.h"
#include "interface_strings.h"
#include "main_window.h"
#include "settings.h"
#include "startup.h"
#include "timer_reset.h"

uint32_t TestTick = 1000000;
uint32_t PlatformTick() { return TestTick; }

int64_t TestUtc = TestUtcStart;
int64_t PlatformUtcNow() { return TestUtc; }

namespace {
constexpr int64_t MsPerMinute = 60000;
constexpr int64_t MinutesPerDay = 24 * 60;
// The remainder of a negative time is negative, so a day is added and the remainder taken again:
// -60000 ms gives -1, then 1439, which is 23:59.
uint32_t MinuteOfDay(int64_t utc) { return static_cast<uint32_t>((utc / MsPerMinute % MinutesPerDay + MinutesPerDay) % MinutesPerDay); }
}  // namespace

void PlatformLocalTime(uint32_t* second, uint32_t* millisecond) {
  *second = static_cast<uint32_t>(TestUtc / 1000 % 60);
  *millisecond = static_cast<uint32_t>(TestUtc % 1000);
}

void PlatformLocalClockAt(int64_t utcMs, uint32_t* hour, uint32_t* minute) {
  *hour = MinuteOfDay(utcMs) / 60;
  *minute = MinuteOfDay(utcMs) % 60;
}

std::string TestClock(int64_t utc) {
  char clock[8];
  wsprintfA(clock, "%02u:%02u", MinuteOfDay(utc) / 60, MinuteOfDay(utc) % 60);
  return clock;
}

namespace {
// Keys become commands as in the program's message loop.
void LoopStep(MSG& message) { HandleLoopMessage(gWindow.Main, message); }
}  // namespace

void MainWindowFixture::SetUpTestSuite() {
  gWindow.Instance = GetModuleHandleA(nullptr);
  // The shortened length leaves room for the backslash appended next.
  GetCurrentDirectoryA(PathWidth - 2, gFolders.Data);
  lstrcatA(gFolders.Data, "\\");
  lstrcpyA(gFolders.Program, gFolders.Data);
  LoadInterfaceStrings();
  RegisterMainWindowClass();
}

void MainWindowFixture::SetUp() {
  ResetTimerState();
  window = CreateMainWindow();
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  Pump();
}

void MainWindowFixture::TearDown() {
  DestroyWindow(window);
  // Cleared before the last pump, so that LoopStep does not pass on the destroyed window's handle.
  gWindow.Main = nullptr;
  Pump(5);
}

void Pump(int ms) { PumpFor(static_cast<DWORD>(ms), LoopStep); }

void RunCommand(HWND window, int id) {
  SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
  Pump();
}

void SetClientSize(HWND window, int width, int height) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    // The frame's share is outer minus client: 216 outside, 200 inside and 300 wanted gives 316.
    // The size is measured again after each try, and after three the window stays as it is.
    int w = (outer.right - outer.left) + width - client.right;
    int h = (outer.bottom - outer.top) + height - client.bottom;
    SetWindowPos(window, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(10);
    GetClientRect(window, &client);
    if (client.right == width && client.bottom == height) return;
  }
}

std::string WindowText(HWND window) {
  char text[300] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}
