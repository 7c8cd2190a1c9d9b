// Which running timers Setup finds: a window of the timer's class whose process runs the
// program file, named in any letter case; never a timer of another file. The test's own
// process stands for the timer, with a window of that class.
#include <gtest/gtest.h>
#include <windows.h>
#include <cctype>
#include <string>
#include "running_timers.h"
#include "common/wide.h"

namespace {

// A window of the timer's class in this process, while it lives.
struct TimerWindow {
  HWND Window = nullptr;
  TimerWindow() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QuibTime";
    RegisterClassW(&windowClass);
    Window = CreateWindowExW(0, L"QuibTime", L"Quib", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                             windowClass.hInstance, nullptr);
  }
  ~TimerWindow() { DestroyWindow(Window); }
};

std::string OwnFile() {
  wchar_t wide[MAX_PATH];
  GetModuleFileNameW(nullptr, wide, MAX_PATH);
  char path[600];
  Narrow(wide, path, sizeof path);
  return path;
}

TEST(RunningTimers, FindsTheTimersOfTheProgramFileOnly) {
  const std::string own = OwnFile();
  ASSERT_EQ(RunningTimers(own.c_str(), FindTimersOnly), 0u) << "no timer window yet";
  TimerWindow timer;
  ASSERT_NE(timer.Window, nullptr);
  std::string upper = own;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string folder = own.substr(0, own.rfind('\\') + 1);
  const struct {
    std::string File;
    uint32_t Found;
  } cases[] = {
      {own, 1},
      {upper, 1},
      {own.substr(0, own.size() - 1), 0},  // a name that only begins like the file
      {folder + "Quib.exe", 0},
      {"C:\\Program Files\\Quib\\" + own.substr(folder.size()), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RunningTimers(c.File.c_str(), FindTimersOnly), c.Found) << c.File;
}

}  // namespace
