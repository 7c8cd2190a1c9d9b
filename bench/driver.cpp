// Drives the shipped timer and installer under Wine from a process of its own, as a user
// or another program sees them, and prints the figures as "name value" lines for
// tools/bench.sh. All moments come from the performance counter, which every process of
// the machine shares.
//
//   startup RUNS COMMAND...   ms from process start to the first painted time, the
//                             programs started in turn
//   timeup QUIB COUNT         COUNT counts of 3 s, each started by pressing Start and
//                             answered with OK: when the time-up window shows and when the
//                             Start/Stop button says "Start", after press + 3,000 ms
//   drift QUIB PERIODS        one press, a count of 3 s that repeats: when each period's
//                             time-up window shows, after press + k × 3,000 ms
//   press QUIB COUNT          how long the window takes to handle COUNT start and stop
//                             presses, and as many commands it has nothing to do for
//   command ID                sends WM_COMMAND ID to the running timer
//   install SETUP FOLDER [ARGUMENTS]  Setup's (or the dialog reference's) install into
//                             FOLDER: the time to its window, and from Install to "Install
//                             Complete"
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "screen_probe.h"
#include "setup/app/resources/resource.h"

namespace {

constexpr WPARAM StartStop = 1001;
constexpr WPARAM NothingToDo = 1;  // a command id the timer's window does nothing with
constexpr double PeriodMs = 3000;
constexpr double StepTimeout = 20000;
constexpr double LookEarlyMs = 30;  // polling starts this long before a moment due
const wchar_t MainWindowClass[] = L"QuibTime";

HANDLE Started = nullptr;  // the program started last, ended when a step fails

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench_driver: %s\n", what.c_str());
  if (Started) TerminateProcess(Started, 99);
  std::exit(1);
}

double NowMs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Sleeps until the moment, less LookEarlyMs.
void SleepUntilShortlyBefore(double moment) {
  for (double left = moment - LookEarlyMs - NowMs(); left > 1; left = moment - LookEarlyMs - NowMs())
    Sleep(static_cast<DWORD>(left));
}

// "name_min name_median name_max" and every value, as ms.
void PrintSpread(const std::string& name, std::vector<double> values) {
  std::printf("%s_all", name.c_str());
  for (double value : values) std::printf(" %.2f", value);
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  double median = n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  std::printf("\n%s_min %.2f\n%s_median %.2f\n%s_max %.2f\n", name.c_str(), n ? values.front() : 0, name.c_str(),
              median, name.c_str(), n ? values.back() : 0);
}

PROCESS_INFORMATION Start(const std::string& command) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string line = command;
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    Fail("cannot start " + command);
  Started = process.hProcess;
  return process;
}

void WaitForEnd(PROCESS_INFORMATION& process) {
  if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(StepTimeout)) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 99);
    WaitForSingleObject(process.hProcess, static_cast<DWORD>(StepTimeout));
  }
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  if (Started == process.hProcess) Started = nullptr;
  process = {};
}

struct Search {
  DWORD process;
  const char* title;  // or nullptr: any visible top window of the process
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  if (!IsWindowVisible(window)) return TRUE;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (search->process && process != search->process) return TRUE;
  if (search->title) {
    char title[256];
    GetWindowTextA(window, title, sizeof title);
    if (std::strcmp(title, search->title) != 0) return TRUE;
  }
  search->found = window;
  return FALSE;
}

HWND FindTopWindow(DWORD process, const char* title) {
  Search search{process, title, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Polls every millisecond until the process shows a window with a painted time.
HWND WaitForPaintedTime(DWORD process) {
  for (double start = NowMs(); NowMs() - start < StepTimeout; Sleep(1)) {
    HWND window = FindTopWindow(process, nullptr);
    if (window && ShowsPaintedTime(window)) return window;
  }
  Fail("no painted time appeared");
}

void CloseAndWait(HWND window, PROCESS_INFORMATION& process) {
  PostMessageW(window, WM_CLOSE, 0, 0);
  WaitForEnd(process);
}

void CommandStartup(int runs, const std::vector<std::string>& commands) {
  std::vector<std::vector<double>> times(commands.size());
  // One start of each first, unmeasured: it fills the caches and writes first-run files.
  for (int run = -1; run < runs; run++) {
    for (size_t which = 0; which < commands.size(); which++) {
      double before = NowMs();
      PROCESS_INFORMATION process = Start(commands[which]);
      HWND window = WaitForPaintedTime(process.dwProcessId);
      double painted = NowMs() - before;
      if (run >= 0) times[which].push_back(painted);
      Sleep(200);
      CloseAndWait(window, process);
    }
  }
  for (size_t which = 0; which < commands.size(); which++) PrintSpread("startup_" + std::to_string(which + 1), times[which]);
}

// ---- The timer seen from outside ----

std::wstring ButtonText(HWND main) {
  wchar_t text[32] = L"";
  GetWindowTextW(GetDlgItem(main, static_cast<int>(StartStop)), text, 32);
  return text;
}

// A shown time-up window of the timer (a dialog it owns), not one of those in seen.
HWND ShownTimeUpWindow(HWND main, const std::set<HWND>& seen = {}) {
  for (HWND box = nullptr; (box = FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr;)
    if (GetWindow(box, GW_OWNER) == main && IsWindowVisible(box) && !seen.count(box)) return box;
  return nullptr;
}

struct Timer {
  PROCESS_INFORMATION process;
  HWND main;
};

Timer StartTimer(const std::string& quib, const std::string& arguments) {
  Timer timer{Start("\"" + quib + "\" " + arguments), nullptr};
  timer.main = WaitForPaintedTime(timer.process.dwProcessId);
  Sleep(500);
  return timer;
}

// Presses Start; the moment of the press, or 0 when the press did not start the count.
double PressStart(HWND main) {
  double pressed = NowMs();
  SendMessageW(main, WM_COMMAND, StartStop, 0);
  return ButtonText(main) == L"Stop" ? pressed : 0;
}

// COUNT counts of 3 s under the settings file as it is: after each press, polls without
// pause from shortly before the target until both the time-up window and the button's
// "Start" have been seen; then answers OK and waits for the window to go.
void CommandTimeUp(const std::string& quib, int count) {
  Timer timer = StartTimer(quib, "/s=3 b");
  std::vector<double> window, caption;
  for (int i = 0; i < count; i++) {
    double pressed = PressStart(timer.main);
    if (pressed == 0) Fail("a press did not start the count");
    double target = pressed + PeriodMs;
    SleepUntilShortlyBefore(target);
    double windowAt = 0, captionAt = 0;
    HWND box = nullptr;
    while ((windowAt == 0 || captionAt == 0) && NowMs() - target < StepTimeout) {
      double now = NowMs();
      if (captionAt == 0 && ButtonText(timer.main) == L"Start") captionAt = now;
      if (windowAt == 0 && (box = ShownTimeUpWindow(timer.main)) != nullptr) windowAt = now;
    }
    if (windowAt == 0 || captionAt == 0) Fail("no time-up seen");
    window.push_back(windowAt - target);
    caption.push_back(captionAt - target);
    SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    for (double start = NowMs(); (IsWindow(box) || !IsWindowEnabled(timer.main)) && NowMs() - start < StepTimeout;)
      Sleep(1);
    // The acknowledgement is posted by the window's thread: it runs before the next press.
    Sleep(300 + 7 * (i % 7));
  }
  CloseAndWait(timer.main, timer.process);
  PrintSpread("timeup_window", window);
  PrintSpread("timeup_caption", caption);
}

// One press, PERIODS periods of 3 s that repeat by themselves: when each period's time-up
// window shows after press + k × 3,000 ms. A count that lost or gained time would move it
// from the first periods to the last: the mean of the last ten less that of the first
// ten, and the least-squares trend over all periods, say by how much.
void CommandDrift(const std::string& quib, int periods) {
  Timer timer = StartTimer(quib, "/s=3 b");
  double pressed = PressStart(timer.main);
  if (pressed == 0) Fail("the press did not start the count");
  std::set<HWND> seen;
  std::vector<double> late;
  for (int k = 1; k <= periods; k++) {
    double due = pressed + k * PeriodMs;
    SleepUntilShortlyBefore(due);
    HWND box = nullptr;
    while (!(box = ShownTimeUpWindow(timer.main, seen)) && NowMs() - due < StepTimeout) {
    }
    if (!box) Fail("no time-up window for period " + std::to_string(k));
    late.push_back(NowMs() - due);
    seen.insert(box);
  }
  CloseAndWait(timer.main, timer.process);
  PrintSpread("drift_period", late);
  size_t span = std::min<size_t>(10, late.size());
  double first = 0, last = 0;
  for (size_t i = 0; i < span; i++) {
    first += late[i];
    last += late[late.size() - 1 - i];
  }
  std::printf("drift_ms %.2f\n", (last - first) / static_cast<double>(span));
  double n = static_cast<double>(late.size()), sumK = 0, sumL = 0, sumKK = 0, sumKL = 0;
  for (size_t i = 0; i < late.size(); i++) {
    double k = static_cast<double>(i + 1);
    sumK += k;
    sumL += late[i];
    sumKK += k * k;
    sumKL += k * late[i];
  }
  double slope = (n * sumKL - sumK * sumL) / (n * sumKK - sumK * sumK);
  std::printf("drift_trend_ms %.2f\n", slope * (n - 1));
}

// How long the window takes to handle a start or stop press (SendMessage returns once it
// is handled), against the same message with a command it does nothing for: the
// difference is the press's own work, the rest the way between the processes.
void CommandPress(const std::string& quib, int count) {
  Timer timer = StartTimer(quib, "/s=600 b");
  std::vector<double> presses, nothing;
  for (int i = 0; i < count; i++) {
    double before = NowMs();
    SendMessageW(timer.main, WM_COMMAND, StartStop, 0);
    presses.push_back(NowMs() - before);
    Sleep(50);
    before = NowMs();
    SendMessageW(timer.main, WM_COMMAND, NothingToDo, 0);
    nothing.push_back(NowMs() - before);
    Sleep(50);
  }
  CloseAndWait(timer.main, timer.process);
  PrintSpread("press", presses);
  PrintSpread("press_nothing", nothing);
}

void CommandCommand(WPARAM id) {
  HWND main = nullptr;
  for (double start = NowMs(); !(main = FindWindowW(MainWindowClass, nullptr)) && NowMs() - start < StepTimeout;)
    Sleep(10);
  if (!main) Fail("no timer window");
  SendMessageW(main, WM_COMMAND, id, 0);
}

// ---- The installer ----

void Check(HWND dialog, int id, bool on) {
  SendDlgItemMessageA(dialog, id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

HWND WaitForQuestion(DWORD process, const char* containing) {
  for (double start = NowMs(); NowMs() - start < 60000; Sleep(1)) {
    HWND box = FindTopWindow(process, "Plovane");
    if (!box) continue;
    char text[1024] = {};
    GetDlgItemTextA(box, IDC_QUESTION_TEXT, text, sizeof text);
    if (std::strstr(text, containing)) return box;
    Fail(std::string("unexpected question: ") + text);
  }
  Fail(std::string("no question \"") + containing + "\"");
}

void CommandInstall(const std::string& setup, const std::string& folder, const std::string& arguments) {
  double before = NowMs();
  PROCESS_INFORMATION process = Start("\"" + setup + "\" " + arguments);
  HWND installer = nullptr;
  while (!(installer = FindTopWindow(process.dwProcessId, "Vostrane's Straight-Set Installer"))) {
    if (NowMs() - before > StepTimeout) Fail("no installer window");
    Sleep(1);
  }
  double prepared = NowMs() - before;
  SetDlgItemTextA(installer, IDC_FOLDER, folder.c_str());
  for (int id : {IDC_RUN_PROGRAM, IDC_LINK_PROGRAM, IDC_VIEW_README, IDC_LINK_README, IDC_LINK_UNINSTALL,
                 IDC_LINK_DESKTOP, IDC_LINK_QUICK_LAUNCH})
    Check(installer, id, false);
  Check(installer, IDC_AGREE, true);
  double pressed = NowMs();
  PostMessageA(installer, WM_COMMAND, MAKEWPARAM(IDC_INSTALL, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(installer, IDC_INSTALL)));
  HWND done = WaitForQuestion(process.dwProcessId, "Install Complete");
  double installed = NowMs() - pressed;
  PostMessageA(done, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(done, IDOK)));
  WaitForEnd(process);
  std::printf("install_prepare_ms %.1f\ninstall_work_ms %.1f\n", prepared, installed);
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "startup" && argc >= 4) CommandStartup(std::atoi(argv[2]), std::vector<std::string>(argv + 3, argv + argc));
  else if (command == "timeup" && argc == 4) CommandTimeUp(argv[2], std::atoi(argv[3]));
  else if (command == "drift" && argc == 4) CommandDrift(argv[2], std::atoi(argv[3]));
  else if (command == "press" && argc == 4) CommandPress(argv[2], std::atoi(argv[3]));
  else if (command == "command" && argc == 3) CommandCommand(static_cast<WPARAM>(std::atoi(argv[2])));
  else if (command == "install" && (argc == 4 || argc == 5)) CommandInstall(argv[2], argv[3], argc == 5 ? argv[4] : "");
  else Fail("usage: startup RUNS COMMAND... | timeup QUIB N | drift QUIB N | press QUIB N | command ID | install SETUP FOLDER");
  return 0;
}
