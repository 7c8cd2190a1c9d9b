// What the main-window tests share: a fresh main window per test, the hand-moved tick and
// wall clock, and the message pump run through the program's own loop step.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "win32_support.h"

// A fresh main window for each test, in the test folder as data and program folder, with
// the built-in strings and the timer's state reset.
class MainWindowFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;
  HWND window = nullptr;
};

extern uint32_t TestTick;  // what PlatformTick returns
// What PlatformUtcNow returns (ms since 1970); the local time is UTC here.
extern int64_t TestUtc;
constexpr int64_t TestUtcStart = 1704110400000;  // 2024-01-01 12:00 UTC
// "HH:MM" of the local time at utc, as the due note shows it.
std::string TestClock(int64_t utc);

// Handles pending messages through the program's own loop step for about ms.
void Pump(int ms = 30);
// Sends a WM_COMMAND with id to the window and pumps.
void RunCommand(HWND window, int id);
// Resizes window so that its client area is width x height.
void SetClientSize(HWND window, int width, int height);
std::string WindowText(HWND window);
