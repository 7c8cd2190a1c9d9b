// Several timers at once in the real Quib.exe: three started side by side open at three
// places with three kept counts; killed, one start brings all three back running, each at
// its own place and time; Exit on one, and the next start brings back the other two.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "display_reader.h"
#include "kept_count_format.h"
#include "quib_run.h"
#include "resource.h"
#include "win32_support.h"

namespace {

bool KeptAsRunning(const std::string& path) {
  std::string bytes = ReadFile(path);
  KeptCount kept{};
  return DecodeKeptCount(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), &kept) &&
         kept.state == KeptRunning;
}

// Every timer's main window, by its caption. The windows are listed at once, not walked one
// after another with FindWindowEx: timers starting together bring their windows to the
// front, and a window moved ahead of the walk would be passed over. The caption is read
// without a message to the timer, so that one busy starting up is not missed either.
BOOL CALLBACK AddIfTimer(HWND window, LPARAM list) {
  char name[16];
  if (GetClassNameA(window, name, sizeof name) && lstrcmpA(name, "QuibTime") == 0)
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

std::vector<HWND> TimerWindows() {
  std::vector<HWND> windows;
  EnumWindows(AddIfTimer, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::map<std::string, HWND> Timers() {
  std::map<std::string, HWND> timers;
  for (HWND window : TimerWindows()) {
    char caption[64] = "";
    GetWindowTextA(window, caption, sizeof caption);
    if (IsWindowVisible(window)) timers[caption] = window;
  }
  return timers;
}

RECT NormalPlace(HWND window) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(window, &placement);
  return placement.rcNormalPosition;
}

bool SamePlace(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The process of a timer's window, to wait for or end (nullptr when it is gone).
HANDLE ProcessOf(HWND window) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  return OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
}

bool Ended(HANDLE process) {
  bool ended = process && WaitForSingleObject(process, 8000) == WAIT_OBJECT_0;
  if (process) CloseHandle(process);
  return ended;
}

// Ends the process of a timer's window as a crash would, and waits for its end.
bool EndByForce(HWND window) {
  HANDLE process = ProcessOf(window);
  return process && TerminateProcess(process, 9) && Ended(process);
}

bool Running(HWND window) { return ButtonText(window, Command::StartStop) == "Stop"; }

// How many Quib.exe processes run.
int QuibProcesses() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
    if (lstrcmpiA(entry.szExeFile, "Quib.exe") == 0) ++count;
  CloseHandle(snapshot);
  return count;
}

BOOL CALLBACK AddAny(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// The top-level windows of a process, by class and caption (+ shown, - hidden), with the
// texts of a dialog shown: what holds up a timer that has not opened its window.
std::string WindowsOf(DWORD process) {
  std::vector<HWND> all;
  EnumWindows(AddAny, reinterpret_cast<LPARAM>(&all));
  std::string text = " {";
  for (HWND window : all) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    if (id != process) continue;
    char name[64] = "", caption[128] = "";
    GetClassNameA(window, name, sizeof name);
    GetWindowTextA(window, caption, sizeof caption);
    bool shown = IsWindowVisible(window) != FALSE;
    text += std::string(" ") + name + (shown ? "+" : "-") + "\"" + caption + "\"";
    if (!shown || lstrcmpA(name, "#32770") != 0) continue;
    std::vector<HWND> controls;
    EnumChildWindows(window, AddAny, reinterpret_cast<LPARAM>(&controls));
    for (HWND control : controls) {
      char said[512] = "";
      GetWindowTextA(control, said, sizeof said);
      if (said[0] != 0) text += std::string(" <") + said + ">";
    }
  }
  return text + " }";
}

// What a failed wait has to go on: the data folder's files, and every Quib.exe seen while
// waiting, with its windows while it runs or how it ended.
struct Watch {
  std::map<DWORD, HANDLE> seen;
  ~Watch() {
    for (auto& process : seen)
      if (process.second) CloseHandle(process.second);
  }
  void Look() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
      if (lstrcmpiA(entry.szExeFile, "Quib.exe") == 0 && seen.count(entry.th32ProcessID) == 0)
        seen[entry.th32ProcessID] = OpenProcess(PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, entry.th32ProcessID);
    CloseHandle(snapshot);
  }
  std::string Report(const std::string& folder) const {
    std::string text = "; files:";
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "dQuib*").c_str(), &found);
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found))
      text.append(" ").append(found.cFileName).append(" (").append(std::to_string(found.nFileSizeLow)).append(" bytes)");
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
    text += "; processes:";
    for (auto& process : seen) {
      DWORD code = 0;
      if (process.second) GetExitCodeProcess(process.second, &code);
      text.append(" ").append(std::to_string(process.first));
      if (code == STILL_ACTIVE) text += WindowsOf(process.first);
      else text.append(" ended ").append(std::to_string(code));
    }
    return text;
  }
};

class SeveralTimers : public ::testing::Test {
 protected:
  void TearDown() override {
    for (auto& timer : Timers()) EndByForce(timer.second);
  }
  // Waits until the desktop shows exactly the timers named.
  bool WaitForTimers(const std::vector<std::string>& names) {
    return WaitFor([&] {
      watch.Look();
      auto timers = Timers();
      if (timers.size() != names.size()) return false;
      for (const std::string& name : names)
        if (timers.count(name) == 0 || !Running(timers[name])) return false;
      return true;
    }, 20000);
  }
  Watch watch;
};

TEST_F(SeveralTimers, ThreeAtOnceComeBackTogetherAndOneEndedByExitStaysAway) {
  const std::vector<std::string> names = {"Quib", "Quib #2", "Quib #3"};
  const char* arguments[] = {"/m=5 b g", "/m=10 b g", "/m=15 b g"};
  const char* kept[] = {"dQuibTimes.dat", "dQuibTimes2.dat", "dQuibTimes3.dat"};
  QuibRun first("several");
  HWND main = first.StartPastWelcome("");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(first.CloseAndWait(main)) << "a first run, so that the settings exist";
  // The earliest and the latest tick at which each count started: its timer's start, and
  // its kept count showing it running.
  DWORD earliest[3], latest[3];
  QuibRun second("several"), third("several");
  for (int i = 0; i < 3; ++i) {
    QuibRun& run = i == 0 ? first : i == 1 ? second : third;
    earliest[i] = GetTickCount();
    ASSERT_TRUE(run.Start(arguments[i]));
    ASSERT_NE(run.Main(), nullptr) << names[i];
    ASSERT_TRUE(WaitFor([&] { return KeptAsRunning(first.folder + kept[i]); })) << kept[i] << " keeps its count";
    latest[i] = GetTickCount();
  }
  ASSERT_TRUE(WaitForTimers(names)) << "three timers, each named by its number";
  std::map<std::string, RECT> places;
  for (auto& timer : Timers()) places[timer.first] = NormalPlace(timer.second);
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      EXPECT_NE(places[names[i]].left, places[names[j]].left) << names[j] << " opens clear of " << names[i];
  EXPECT_EQ(ReadAccessible(Timers()["Quib #2"]).name, "Time left #2") << "what a screen reader hears";

  for (auto& timer : Timers()) ASSERT_TRUE(EndByForce(timer.second)) << timer.first;
  ASSERT_TRUE(Timers().empty());
  Sleep(2000);  // the counts run on while no timer runs

  QuibRun again("several");
  ASSERT_TRUE(again.Start());
  if (!WaitForTimers(names)) {
    std::string shown;
    for (auto& timer : Timers()) shown += " \"" + timer.first + "\"";
    FAIL() << "one start brings every kept count back, each running; shown:" << shown << watch.Report(again.folder);
  }
  auto timers = Timers();
  DWORD now = GetTickCount();
  RECT all{32767, 32767, -32768, -32768};
  for (auto& timer : timers) {
    RECT outer;
    GetWindowRect(timer.second, &outer);
    UnionRect(&all, &all, &outer);
  }
  CreateDirectoryA("screenshots", nullptr);
  EXPECT_TRUE(CaptureScreen(all).SaveBmp("screenshots\\quib-three-timers.bmp"));
  for (int i = 0; i < 3; ++i) {
    HWND window = timers[names[i]];
    EXPECT_TRUE(SamePlace(NormalPlace(window), places[names[i]])) << names[i] << " comes back at its own place";
    long left = SpokenSeconds(ReadAccessible(window).value);
    long set = 300 * (i + 1);
    EXPECT_LE(left, set - static_cast<long>(now - latest[i]) / 1000 + 1) << names[i];
    EXPECT_GE(left, set - static_cast<long>(GetTickCount() - earliest[i]) / 1000 - 2) << names[i];
  }

  // Exit on timer 2: its count ends on purpose and leaves no kept count; the others are
  // closed together by requests from outside, as Setup closes them before an upgrade, and
  // keep theirs.
  HANDLE exited = ProcessOf(timers["Quib #2"]);
  PostMessageA(timers["Quib #2"], WM_COMMAND, Command::Exit, 0);
  ASSERT_TRUE(Ended(exited));
  EXPECT_FALSE(Exists(first.folder + kept[1])) << "Exit leaves no kept count";
  std::vector<HANDLE> closing;
  for (auto& timer : Timers()) {
    closing.push_back(ProcessOf(timer.second));
    PostMessageA(timer.second, WM_CLOSE, 0, 0);
  }
  ASSERT_EQ(closing.size(), 2u);
  for (HANDLE process : closing) ASSERT_TRUE(Ended(process));
  EXPECT_TRUE(KeptAsRunning(first.folder + kept[0]) && KeptAsRunning(first.folder + kept[2]))
      << "closed from outside while counting, each keeps its running count";
  ASSERT_TRUE(again.Start());
  ASSERT_TRUE(WaitForTimers({"Quib", "Quib #3"})) << "the two kept counts come back" << watch.Report(again.folder);
  // The first start has started every timer it brings back before it waits for input.
  ASSERT_EQ(WaitForInputIdle(again.process.hProcess, 8000), 0u);
  EXPECT_EQ(QuibProcesses(), 2) << "and no third";
}

// Closed by hand at its set time a count is ended on purpose; running, or closed by a
// request from outside (Setup closing the timers before an upgrade), it is kept.
TEST_F(SeveralTimers, ClosingByHandForgetsACountAtItsSetTimeOnly) {
  struct Case {
    const char* arguments;
    bool byHand;    // the close box, else a close request from another program
    bool kept;      // a kept count is left behind
    bool running;   // and it is kept running
  };
  const Case cases[] = {
      {"/m=5 b", true, false, false},
      {"/m=5 b g", true, true, true},
      {"/m=5 b", false, true, false},
  };
  QuibRun run("closed-by-hand");
  HWND main = run.StartPastWelcome("");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(run.CloseAndWait(main)) << "a first run, so that the settings exist";
  std::string path = run.folder + "dQuibTimes.dat";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.arguments) + (c.byHand ? ", by hand" : ", from outside"));
    ASSERT_TRUE(run.Start(c.arguments));
    main = run.Main();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Exists(path) && KeptAsRunning(path) == c.running; }));
    if (c.byHand) SendMessageTimeoutA(main, WM_SYSCOMMAND, SC_CLOSE, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    else PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(run.process.hProcess, 8000), WAIT_OBJECT_0);
    EXPECT_EQ(Exists(path), c.kept);
    if (c.kept) {
      EXPECT_EQ(KeptAsRunning(path), c.running);
    }
  }
}

}  // namespace
