// Drives the real timer and installer under Wine for the benchmark figures and prints
// them as "name value" lines for tools/bench.sh. All moments come from the performance
// counter, which every process of the machine shares.
//
//   startup RUNS COMMAND...            ms from process start to the first painted time,
//                                      the programs started in turn
//   lateness QUIB COUNT                COUNT counts of 3 s started by pressing Start,
//                                      timed at the timer's own moments (QUIB is a
//                                      benchmark build, see timer/timeup/bench_moment.h)
//   drift QUIB PERIODS                 one start, PERIODS repeated periods of 3 s
//   install SETUP FOLDER               Setup's install of its package into FOLDER
//   run COMMAND                        ms from process start to its end
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "screen_probe.h"
#include "timer/timeup/bench_moment.h"
#include "setup/app/resources/resource.h"

namespace {

constexpr WPARAM StartStop = 1001;
constexpr double PeriodMs = 3000;
constexpr DWORD StepTimeout = 20000;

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

double CounterToMs(long long counter) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Worst(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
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
  if (WaitForSingleObject(process.hProcess, StepTimeout) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 99);
    WaitForSingleObject(process.hProcess, StepTimeout);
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
  PostMessageA(window, WM_CLOSE, 0, 0);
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
  for (size_t which = 0; which < commands.size(); which++)
    std::printf("startup_%zu_ms %.1f\n", which + 1, Median(times[which]));
}

// The timer's own moments from the benchmark build's "<program>.moments" file (tag
// MomentDetected 'D' at the count thread's detection, MomentAlarmCalled 'A' at the alarm
// action's call), as ms of the performance counter.
std::vector<double> ReadMoments(const std::string& log, char tag) {
  std::vector<double> moments;
  FILE* file = std::fopen(log.c_str(), "r");
  if (!file) return moments;
  char kind;
  long long counter;
  while (std::fscanf(file, " %c %lld", &kind, &counter) == 2)
    if (kind == tag) moments.push_back(CounterToMs(counter));
  std::fclose(file);
  return moments;
}

// Waits until the file holds more than count moments of tag; returns moment number count.
double WaitForMoment(const std::string& log, char tag, size_t count) {
  for (double start = NowMs(); NowMs() - start < StepTimeout; Sleep(1)) {
    std::vector<double> moments = ReadMoments(log, tag);
    if (moments.size() > count) return moments[count];
  }
  Fail(std::string("no moment ") + tag + " number " + std::to_string(count + 1));
}

void PrintFigures(const std::string& name, const std::vector<double>& values) {
  std::printf("%s_all", name.c_str());
  for (double value : values) std::printf(" %.1f", value);
  std::printf("\n%s_median_ms %.1f\n%s_worst_ms %.1f\n", name.c_str(), Median(values), name.c_str(), Worst(values));
}

// The timer (a benchmark build, set to counts of 3 s) started and showing its time.
struct TimedTimer {
  std::string log;
  PROCESS_INFORMATION process;
  HWND window;
};

TimedTimer StartTimedTimer(const std::string& quib) {
  TimedTimer timer;
  timer.log = quib + ".moments";
  DeleteFileA(timer.log.c_str());
  timer.process = Start("\"" + quib + "\" /s=3 b");
  timer.window = WaitForPaintedTime(timer.process.dwProcessId);
  Sleep(500);
  return timer;
}

// COUNT counts of 3 s, each started by pressing Start; the lateness of the detection and
// of the alarm action's call after press + 3,000 ms.
void CommandLateness(const std::string& quib, int count) {
  TimedTimer timer = StartTimedTimer(quib);
  std::vector<double> detected, called;
  for (int i = 0; i < count; i++) {
    double pressed = NowMs();
    SendMessageA(timer.window, WM_COMMAND, StartStop, 0);
    detected.push_back(WaitForMoment(timer.log, MomentDetected, i) - pressed - PeriodMs);
    called.push_back(WaitForMoment(timer.log, MomentAlarmCalled, i) - pressed - PeriodMs);
    Sleep(100);
    SendMessageA(timer.window, WM_COMMAND, StartStop, 0);  // acknowledges the time-up
    Sleep(50 + 7 * (i % 7));  // the next start at another phase of the count thread's pass
  }
  CloseAndWait(timer.window, timer.process);
  PrintFigures("lateness_detected", detected);
  PrintFigures("lateness_called", called);
}

// One press, PERIODS repeated periods of 3 s: the lateness of period k's alarm call after
// press + k × 3,000 ms. A count that lost or gained time would move it from the first
// periods to the last; the mean of the last ten less that of the first ten, and the
// least-squares trend over all periods, say by how much.
void CommandDrift(const std::string& quib, int periods) {
  TimedTimer timer = StartTimedTimer(quib);
  double pressed = NowMs();
  SendMessageA(timer.window, WM_COMMAND, StartStop, 0);
  std::vector<double> called;
  for (int k = 1; k <= periods; k++)
    called.push_back(WaitForMoment(timer.log, MomentAlarmCalled, static_cast<size_t>(k - 1)) - pressed - k * PeriodMs);
  CloseAndWait(timer.window, timer.process);
  PrintFigures("drift", called);
  size_t span = std::min<size_t>(10, called.size());
  double first = 0, last = 0;
  for (size_t i = 0; i < span; i++) {
    first += called[i];
    last += called[called.size() - 1 - i];
  }
  std::printf("drift_ms %.2f\n", (last - first) / static_cast<double>(span));
  double n = static_cast<double>(called.size()), sumK = 0, sumL = 0, sumKK = 0, sumKL = 0;
  for (size_t i = 0; i < called.size(); i++) {
    double k = static_cast<double>(i + 1);
    sumK += k;
    sumL += called[i];
    sumKK += k * k;
    sumKL += k * called[i];
  }
  double slope = (n * sumKL - sumK * sumL) / (n * sumKK - sumK * sumK);
  std::printf("drift_trend_ms %.2f\n", slope * (n - 1));
}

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

void CommandInstall(const std::string& setup, const std::string& folder) {
  double before = NowMs();
  PROCESS_INFORMATION process = Start("\"" + setup + "\"");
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
  std::printf("setup_prepare_ms %.1f\nsetup_install_ms %.1f\n", prepared, installed);
}

void CommandRun(const std::string& command) {
  double before = NowMs();
  PROCESS_INFORMATION process = Start(command);
  WaitForEnd(process);
  std::printf("run_ms %.1f\n", NowMs() - before);
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "startup" && argc >= 4) CommandStartup(std::atoi(argv[2]), std::vector<std::string>(argv + 3, argv + argc));
  else if (command == "lateness" && argc == 4) CommandLateness(argv[2], std::atoi(argv[3]));
  else if (command == "drift" && argc == 4) CommandDrift(argv[2], std::atoi(argv[3]));
  else if (command == "install" && argc == 4) CommandInstall(argv[2], argv[3]);
  else if (command == "run" && argc == 3) CommandRun(argv[2]);
  else Fail("usage: startup RUNS COMMAND... | lateness QUIB N | drift QUIB N | install SETUP FOLDER | run COMMAND");
  return 0;
}
