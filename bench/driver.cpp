// Drives the real timer and installer under Wine for the benchmark figures and prints
// them as "name value" lines for tools/bench.sh. All moments come from the performance
// counter, which every process of the machine shares.
//
//   startup RUNS COMMAND...            ms from process start to the first painted time,
//                                      the programs started in turn
//   lateness QUIB MARKER COUNT         COUNT counts of 3 s started by pressing Start;
//                                      Run File starts MARKER at each time-up
//   drift QUIB MARKER PERIODS          one start, PERIODS repeated periods of 3 s
//   install SETUP FOLDER               Setup's install of its package into FOLDER
//   run COMMAND                        ms from process start to its end
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "screen_probe.h"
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

std::vector<double> ReadMarks(const std::string& log) {
  std::vector<double> marks;
  FILE* file = std::fopen(log.c_str(), "r");
  if (!file) return marks;
  long long counter;
  while (std::fscanf(file, "%lld", &counter) == 1) marks.push_back(CounterToMs(counter));
  std::fclose(file);
  return marks;
}

// Waits until the marker's log holds more than count moments; returns the newest.
double WaitForMark(const std::string& log, size_t count, DWORD timeout) {
  for (double start = NowMs(); NowMs() - start < timeout; Sleep(2)) {
    std::vector<double> marks = ReadMarks(log);
    if (marks.size() > count) return marks[count];
  }
  Fail("the marker did not run (" + std::to_string(count + 1) + ")");
}

// The timer started on counts of 3 s down, Run File on the marker. The marker's own
// start-up (from ShellExecute, the call Run File makes, to its first line) is sampled
// before the counts and again between them, so that each count is corrected by the
// start-ups measured around it, under the same load.
struct TimedCounts {
  std::string marker;
  std::string log;
  size_t seen;  // marker moments in the log so far
  std::vector<double> starts;  // the marker's start-ups, in the order sampled
  PROCESS_INFORMATION process;
  HWND window;
};

void SampleMarkerStart(TimedCounts& counts) {
  double called = NowMs();
  (void)ShellExecuteA(nullptr, nullptr, counts.marker.c_str(), nullptr, nullptr, SW_SHOWDEFAULT);
  counts.starts.push_back(WaitForMark(counts.log, counts.seen++, StepTimeout) - called);
}

constexpr size_t SamplesBefore = 5;

TimedCounts StartTimedCounts(const std::string& quib, const std::string& marker) {
  TimedCounts counts;
  counts.marker = marker;
  counts.log = marker + ".log";
  DeleteFileA(counts.log.c_str());
  counts.seen = 0;
  for (size_t i = 0; i < SamplesBefore; i++) {
    SampleMarkerStart(counts);
    Sleep(200);
  }
  counts.process = Start("\"" + quib + "\" /s=3 b");
  counts.window = WaitForPaintedTime(counts.process.dwProcessId);
  Sleep(500);
  return counts;
}

// Takes off each raw lateness the median of the marker's start-ups sampled nearest to it
// (the one after it and the four before).
std::vector<double> CorrectedLateness(const TimedCounts& counts, const std::vector<double>& raw) {
  std::vector<double> lateness;
  for (size_t i = 0; i < raw.size(); i++) {
    size_t last = std::min(counts.starts.size(), SamplesBefore + i + 1);
    auto end = counts.starts.begin() + static_cast<long>(last);
    std::vector<double> nearby(end - static_cast<long>(SamplesBefore), end);
    lateness.push_back(raw[i] - Median(nearby));
  }
  auto [least, most] = std::minmax_element(counts.starts.begin(), counts.starts.end());
  std::printf("marker_start_ms %.1f\nmarker_start_spread_ms %.1f\n", Median(counts.starts), *most - *least);
  return lateness;
}

void CommandLateness(const std::string& quib, const std::string& marker, int count) {
  TimedCounts counts = StartTimedCounts(quib, marker);
  HWND window = counts.window;
  std::vector<double> raw;
  for (int i = 0; i < count; i++) {
    double pressed = NowMs();
    SendMessageA(window, WM_COMMAND, StartStop, 0);
    double mark = WaitForMark(counts.log, counts.seen++, StepTimeout);
    raw.push_back(mark - pressed - PeriodMs);
    Sleep(100);
    SendMessageA(window, WM_COMMAND, StartStop, 0);  // acknowledges the time-up
    SampleMarkerStart(counts);
    Sleep(50 + 7 * (i % 7));  // the next start at another phase of the count thread's pass
  }
  CloseAndWait(window, counts.process);
  std::vector<double> lateness = CorrectedLateness(counts, raw);
  std::printf("lateness_all");
  for (double late : lateness) std::printf(" %.1f", late);
  std::printf("\nlateness_median_ms %.1f\nlateness_worst_ms %.1f\n", Median(lateness), Worst(lateness));
}

void CommandDrift(const std::string& quib, const std::string& marker, int periods) {
  TimedCounts counts = StartTimedCounts(quib, marker);
  HWND window = counts.window;
  double pressed = NowMs();
  SendMessageA(window, WM_COMMAND, StartStop, 0);
  std::vector<double> raw;
  for (int k = 1; k <= periods; k++) {
    double mark = WaitForMark(counts.log, counts.seen++, StepTimeout);
    raw.push_back(mark - pressed - k * PeriodMs);
    Sleep(1000);  // a third into the next period, well clear of its time-up
    SampleMarkerStart(counts);
  }
  CloseAndWait(window, counts.process);
  std::vector<double> lateness = CorrectedLateness(counts, raw);
  // The pass that notices a time-up comes 0 to UpdateFrequency ms after it, at a phase that
  // walks slowly across the periods; the floor of ten periods is the time-up moment itself.
  // A count that lost or gained time would move that floor from the first ten to the last.
  size_t span = std::min<size_t>(10, lateness.size());
  double firstFloor = *std::min_element(lateness.begin(), lateness.begin() + static_cast<long>(span));
  double lastFloor = *std::min_element(lateness.end() - static_cast<long>(span), lateness.end());
  std::printf("drift_floor_first_ms %.1f\ndrift_floor_last_ms %.1f\n", firstFloor, lastFloor);
  std::printf("drift_ms %.1f\n", lastFloor - firstFloor);
  // The least-squares trend over all periods, in which the walking phase averages out.
  double n = static_cast<double>(lateness.size()), sumK = 0, sumL = 0, sumKK = 0, sumKL = 0;
  for (size_t i = 0; i < lateness.size(); i++) {
    double k = static_cast<double>(i + 1);
    sumK += k;
    sumL += lateness[i];
    sumKK += k * k;
    sumKL += k * lateness[i];
  }
  double slope = (n * sumKL - sumK * sumL) / (n * sumKK - sumK * sumK);
  std::printf("drift_trend_ms %.1f\n", slope * (n - 1));
  std::printf("drift_median_ms %.1f\ndrift_worst_ms %.1f\n", Median(lateness), Worst(lateness));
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
  else if (command == "lateness" && argc == 5) CommandLateness(argv[2], argv[3], std::atoi(argv[4]));
  else if (command == "drift" && argc == 5) CommandDrift(argv[2], argv[3], std::atoi(argv[4]));
  else if (command == "install" && argc == 4) CommandInstall(argv[2], argv[3]);
  else if (command == "run" && argc == 3) CommandRun(argv[2]);
  else Fail("usage: startup RUNS COMMAND... | lateness QUIB MARKER N | drift QUIB MARKER N | install SETUP FOLDER | run COMMAND");
  return 0;
}
