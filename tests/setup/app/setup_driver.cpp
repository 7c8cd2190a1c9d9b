// Drives Setup from outside, as a user would (its arguments, texts and paths are UTF-8
// here, and wide at every Windows call): starts it, finds its installer window and
// question boxes by their titles and controls by their names in setup's resource.h
// (IDC_AGREE, say), and reads, clicks, types and selects. The steps come as arguments; the first failing step ends the run with a
// message of what it expected and what it found, and exit code 1.
//
//   start COMMANDLINE           start Setup (or any program) with this command line; a
//                               program started before goes on and is the one of exit
//                               again once this one has ended
//   window                      wait for the installer window
//   question TEXT               wait for a question box whose message contains TEXT
//   answer 1|2                  press its first or second button; wait until it closes
//   click NAME                  press a button of the installer window
//   set NAME TEXT               put TEXT into a control
//   set-short NAME PATH         put the short (8.3) form of PATH, which exists, into a control
//   check NAME 0|1              set a check box (and tell the window, as a click does)
//   select NAME INDEX           select a list entry (and tell the window)
//   focus NAME                  tell the window that a control got the focus
//   expect-text NAME TEXT       the control's text is TEXT
//   expect-state NAME STATE     enabled, disabled, visible, hidden, checked or unchecked
//   expect-count NAME N         the list has N entries
//   expect-limit NAME N         the edit box takes at most N characters
//   no-window MS                no question box or installer window opens within MS
//   exit CODE                   wait for the last started program to end with CODE, answering
//                               the questions that auto names on the way
//   quiet CODE                  the same, and no window of that program shows on the
//                               screen meanwhile that was not there when it started (the
//                               programs it starts and those started before may show theirs)
//   switches TEXT               wait for the switches box; its text contains TEXT
//   gone PATH                   wait until PATH no longer exists (a program of the
//                               session removes it; the session lasts while the driver runs)
//   auto TEXT 1|2               from now on, a question containing TEXT met while the
//                               driver waits for an exit gets that answer
//   write PATH TEXT             write TEXT into the file PATH (replacing it)
//   file-has PATH TEXT          wait until the file PATH holds TEXT (with TEXT empty: until
//                               PATH exists), as a program that Setup started writes it;
//                               the programs of the test's Wine session end with the driver
//   volatile-key PATH           make HKLM\PATH (or HKCU\PATH) anew as a volatile key, under
//                               which Windows refuses to create a lasting key
//   load NAME                   LoadLibrary(NAME) in this program (a control for a test)
//   hold PATH                   open PATH without sharing and keep it open
//   release                     close what hold opened
//   expect-reg KEY NAME TEXT    the string value NAME of the registry key KEY (HKLM\... or
//                               HKCU\..., in the program's own view) is TEXT
//   pending PATH                a deletion of PATH at the next restart is pending
//   no-pending TEXT             no pending deletion names anything containing TEXT
//                               (read here: the next Wine start carries them out)
//   shell PATH                  open PATH (a shortcut, say) as the shell does
//   program NAME                wait for a program of file name NAME to run
//   no-program NAME             no program of file name NAME runs
//   on-top                      nothing covers the question box: the screen shows it at its
//                               centre
//   timer-welcome               answer the timer's first-run welcome; wait for its window
//   close NAME                  close the windows of that program; wait for it to end
//   timers-running N            wait until N timer windows are open, each with its count
//                               running (its Start/Stop button reads "Stop")
//   shot FILE                   save the question or switches box, else the installer
//                               window, as a BMP file
//   expect-dpi N                that window has the DPI N (as Windows tells a program
//                               that is aware of it), and says its size
#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "win32_support.h"
#include "setup/app/resources/resource.h"

namespace {

const char* const InstallerTitle = "Vostrane's Straight-Set Installer";
const char* const QuestionTitle = "Plovane";
const char* const SwitchesTitle = "Setup switches";
const DWORD StepTimeout = 20000;

std::vector<PROCESS_INFORMATION> Started;  // the last is the one "exit" waits for
std::vector<HWND> ShownAtStart;            // the visible windows when it started
HWND Installer = nullptr;
HWND Question = nullptr;
HANDLE Held = INVALID_HANDLE_VALUE;
DWORD StepStarted = GetTickCount();  // when the step under way began
const DWORD SlowStep = 3000;         // a step that took longer is logged

// The installer window's controls, by the names the steps give them.
struct NamedControl {
  const char* Name;
  int Id;
};
#define NAMED(control) {#control, control}
constexpr NamedControl Controls[] = {
    NAMED(IDC_INSTALL), NAMED(IDC_CANCEL), NAMED(IDC_ABOUT), NAMED(IDC_FOLDER), NAMED(IDC_AGREE),
    NAMED(IDC_CHOOSE), NAMED(IDC_RUN_PROGRAM), NAMED(IDC_LINK_PROGRAM), NAMED(IDC_VIEW_README),
    NAMED(IDC_LINK_README), NAMED(IDC_LINK_UNINSTALL), NAMED(IDC_LINK_DESKTOP),
    NAMED(IDC_LINK_QUICK_LAUNCH), NAMED(IDC_LICENCE), NAMED(IDC_INSTALL_MODE), NAMED(IDC_INFORMATION),
    NAMED(IDC_PROGRAM_NAME), NAMED(IDC_PURPOSE), NAMED(IDC_SCOPE), NAMED(IDC_VERSION),
    NAMED(IDC_ADMIN_INSTALL),
};
#undef NAMED

// UTF-8 and wide text.
std::wstring W(const std::string& text) {
  std::wstring wide(text.size() + 1, L'\0');
  int units = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
  wide.resize(units > 0 ? units - 1 : 0);
  return wide;
}
std::string U(const wchar_t* wide) {
  int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string text(bytes > 0 ? bytes : 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, &text[0], bytes, nullptr, nullptr);
  text.resize(bytes > 0 ? bytes - 1 : 0);
  return text;
}

BOOL CALLBACK DescribeWindow(HWND window, LPARAM scene) {
  if (!IsWindowVisible(window)) return TRUE;
  wchar_t title[256] = L"", className[64] = L"";
  GetWindowTextW(window, title, 256);  // another process's title comes from the system, unsent
  GetClassNameW(window, className, 64);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  *reinterpret_cast<std::string*>(scene) +=
      "\n  window \"" + U(title) + "\" (" + U(className) + ") of process " + std::to_string(process);
  return TRUE;
}

// What a failing step met: the started programs, running or ended, and the visible
// windows of the session, so that a wait that ran out says whether the program was
// still on its way, had ended, or showed something else.
std::string Scene() {
  std::string scene = "; " + std::to_string(GetTickCount() - StepStarted) + " ms into the step, the session:";
  for (const PROCESS_INFORMATION& started : Started) {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(started.hProcess, &code);
    scene += "\n  process " + std::to_string(started.dwProcessId) +
             (code == STILL_ACTIVE ? std::string(" running") : " ended with code " + std::to_string(code));
  }
  EnumWindows(DescribeWindow, reinterpret_cast<LPARAM>(&scene));
  return scene;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "setup_driver: %s%s\n", what.c_str(), Scene().c_str());
  for (const PROCESS_INFORMATION& started : Started) TerminateProcess(started.hProcess, 99);
  std::exit(1);
}

BOOL CALLBACK CollectVisible(HWND window, LPARAM list) {
  if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

std::vector<HWND> VisibleWindows() {
  std::vector<HWND> windows;
  EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The visible top-level window of that title.
HWND WindowTitled(const char* title) {
  WindowQuery query;
  query.title = title;
  return FindTopWindow(query);
}

// A dialog turns visible only once its WM_INITDIALOG has returned.
HWND WaitForWindow(const char* title, DWORD timeout) {
  for (DWORD waited = 0; waited < timeout; waited += 20) {
    if (HWND window = WindowTitled(title)) return window;
    Sleep(20);
  }
  return nullptr;
}

std::string TextOf(HWND window) {
  wchar_t text[8192] = {};
  SendMessageTimeoutW(window, WM_GETTEXT, 8192, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
  return U(text);
}

// Puts text into a control, as typing does.
void SetControlText(HWND control, const std::string& text) {
  SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(W(text).c_str()));
}

int ControlId(const std::string& name) {
  for (const NamedControl& control : Controls)
    if (name == control.Name) return control.Id;
  Fail("no control is named " + name);
}

HWND Control(const std::string& name) {
  if (!Installer || !IsWindow(Installer)) Fail("no installer window for control " + name);
  HWND control = GetDlgItem(Installer, ControlId(name));
  if (!control) Fail("the installer window has no control " + name);
  return control;
}

// Tells the window of a change to a control, as the control does, and returns once the
// window has handled it.
void Notify(const std::string& name, int code) {
  DWORD_PTR result;
  if (!SendMessageTimeoutA(Installer, WM_COMMAND, MAKEWPARAM(ControlId(name), code),
                           reinterpret_cast<LPARAM>(Control(name)), SMTO_NORMAL, StepTimeout, &result))
    Fail("the installer window did not handle the change of " + name);
}

// Presses a button. Its command may open a modal box and return only when that closes,
// so it is posted; the next step waits for what it brings.
void Press(const std::string& name) {
  PostMessageA(Installer, WM_COMMAND, MAKEWPARAM(ControlId(name), BN_CLICKED), reinterpret_cast<LPARAM>(Control(name)));
}

void StepQuestion(const char* text) {
  Question = WaitForWindow(QuestionTitle, StepTimeout);
  if (!Question) Fail(std::string("expected a question box containing \"") + text + "\", none opened");
  std::string message = TextOf(GetDlgItem(Question, IDC_QUESTION_TEXT));
  std::printf("question: %s [%s | %s]\n", message.c_str(), TextOf(GetDlgItem(Question, IDOK)).c_str(),
              TextOf(GetDlgItem(Question, IDCANCEL)).c_str());
  if (message.find(text) == std::string::npos)
    Fail(std::string("expected a question containing \"") + text + "\", got \"" + message + "\"");
}

void StepAnswer(int button) {
  if (!Question) Fail("answer without a question");
  HWND box = Question;
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(button == 1 ? IDOK : IDCANCEL, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, button == 1 ? IDOK : IDCANCEL)));
  for (DWORD waited = 0; IsWindow(box) && waited < StepTimeout; waited += 20) Sleep(20);
  if (IsWindow(box)) Fail("the question box did not close after its answer");
  Question = nullptr;
}

void StepExpectState(const std::string& name, const char* state) {
  HWND control = Control(name);
  bool holds = false;
  if (!std::strcmp(state, "enabled")) holds = IsWindowEnabled(control);
  else if (!std::strcmp(state, "disabled")) holds = !IsWindowEnabled(control);
  else if (!std::strcmp(state, "visible")) holds = IsWindowVisible(control);
  else if (!std::strcmp(state, "hidden")) holds = !IsWindowVisible(control);
  else if (!std::strcmp(state, "checked")) holds = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
  else if (!std::strcmp(state, "unchecked")) holds = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_UNCHECKED;
  else Fail(std::string("unknown state ") + state);
  if (!holds) Fail("expected control " + name + " to be " + state);
}

void StepNoWindow(DWORD milliseconds) {
  for (DWORD waited = 0; waited < milliseconds; waited += 50) {
    HWND question = WindowTitled(QuestionTitle);
    if (question) Fail("expected no question box, got \"" + TextOf(GetDlgItem(question, IDC_QUESTION_TEXT)) + "\"");
    if (!Installer && WindowTitled(InstallerTitle)) Fail("expected no installer window, one opened");
    Sleep(50);
  }
}

// Questions answered while the driver waits for the program to end.
struct AutoAnswer {
  std::string Text;
  int Button;
};
std::vector<AutoAnswer> AutoAnswers;

// Waits for process to end, answering the questions of AutoAnswers.
bool WaitForEndAnswering(HANDLE process) {
  for (DWORD waited = 0; waited < StepTimeout; waited += 20) {
    if (WaitForSingleObject(process, 20) == WAIT_OBJECT_0) return true;
    HWND box = WindowTitled(QuestionTitle);
    if (!box || AutoAnswers.empty()) continue;
    std::string message = TextOf(GetDlgItem(box, IDC_QUESTION_TEXT));
    for (const AutoAnswer& automatic : AutoAnswers) {
      if (message.find(automatic.Text) == std::string::npos) continue;
      std::printf("question: %s [answered %d]\n", message.c_str(), automatic.Button);
      Question = box;
      StepAnswer(automatic.Button);
      waited = 0;
      break;
    }
  }
  return false;
}

void StepExit(DWORD code) {
  if (Started.empty()) Fail("exit without a started program");
  PROCESS_INFORMATION started = Started.back();
  if (!WaitForEndAnswering(started.hProcess)) Fail("the program did not end");
  DWORD got = 0;
  GetExitCodeProcess(started.hProcess, &got);
  CloseHandle(started.hProcess);
  CloseHandle(started.hThread);
  Started.pop_back();
  Installer = nullptr;
  if (got != code) Fail("expected exit code " + std::to_string(code) + ", got " + std::to_string(got));
}

// Waits for the last started program to end while no window shows that was not there
// when it started.
void StepQuiet(DWORD code) {
  if (Started.empty()) Fail("quiet without a started program");
  for (DWORD waited = 0; WaitForSingleObject(Started.back().hProcess, 10) == WAIT_TIMEOUT; waited += 10) {
    for (HWND window : VisibleWindows()) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner != Started.back().dwProcessId) continue;
      bool known = false;
      for (HWND shown : ShownAtStart) known = known || shown == window;
      if (!known) Fail("expected no window, one showed: \"" + TextOf(window) + "\"");
    }
    if (waited > StepTimeout) Fail("the program did not end");
  }
  StepExit(code);
}

void StepExpectDpi(UINT expected) {
  HWND window = Question ? Question : Installer;
  if (!window) Fail("no window for its DPI");
  using DpiForWindow = UINT(WINAPI*)(HWND);
  auto dpiFor = reinterpret_cast<DpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (!dpiFor) Fail("this Windows has no GetDpiForWindow");
  RECT box;
  GetWindowRect(window, &box);
  UINT got = dpiFor(window);
  std::printf("dpi: %u, size: %ld x %ld\n", got, box.right - box.left, box.bottom - box.top);
  if (got != expected) Fail("expected the window at " + std::to_string(expected) + " DPI, got " + std::to_string(got));
}

void StepShot(const char* path) {
  HWND shot = Question ? Question : Installer;
  if (!shot || !IsWindow(shot)) Fail("no window to shoot");
  // The window and its controls paint what is pending before the screen is read.
  RedrawWindow(shot, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  DWORD_PTR ignored;
  SendMessageTimeoutW(shot, WM_NULL, 0, 0, SMTO_NORMAL, StepTimeout, &ignored);
  (void)CaptureWindowOnScreen(shot).SaveBmp(path);
}

// The question box is what the screen shows at its centre: no other window lies over it.
void StepOnTop() {
  if (!Question) Fail("on-top without a question");
  RECT box;
  GetWindowRect(Question, &box);
  POINT centre = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  HWND shown = GetAncestor(WindowFromPoint(centre), GA_ROOT);
  if (shown != Question) Fail("expected the question box on top, covered by \"" + TextOf(shown) + "\"");
}

DWORD FindProgram(const char* name) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  DWORD found = 0;
  for (BOOL more = Process32First(snapshot, &entry); more && !found; more = Process32Next(snapshot, &entry))
    if (!lstrcmpiA(entry.szExeFile, name)) found = entry.th32ProcessID;  // program names are ASCII
  CloseHandle(snapshot);
  return found;
}

bool WaitForProgram(const char* name) {
  for (DWORD waited = 0; waited < StepTimeout; waited += 100) {
    if (FindProgram(name)) return true;
    Sleep(100);
  }
  return false;
}

BOOL CALLBACK CloseWindowOf(HWND window, LPARAM process) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == static_cast<DWORD>(process)) PostMessageA(window, WM_CLOSE, 0, 0);
  return TRUE;
}

void CloseProgram(const char* name) {
  DWORD id = FindProgram(name);
  if (!id) Fail(std::string("no program ") + name + " to close");
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
  EnumWindows(CloseWindowOf, static_cast<LPARAM>(id));
  if (!process || WaitForSingleObject(process, StepTimeout) != WAIT_OBJECT_0)
    Fail(std::string("the program ") + name + " did not end after its windows were closed");
  CloseHandle(process);
}

// The timer windows open, and how many of them show a running count.
struct TimerWindows {
  int Open = 0;
  int Running = 0;
};
TimerWindows CountTimerWindows() {
  constexpr int StartStopButton = 1001;  // the timer's Start/Stop button
  TimerWindows found;
  for (HWND timer = nullptr; (timer = FindWindowExA(nullptr, timer, "QuibTime", nullptr));) {
    ++found.Open;
    found.Running += TextOf(GetDlgItem(timer, StartStopButton)) == "Stop";
  }
  return found;
}

void StepTimersRunning(int expected) {
  TimerWindows found;
  for (DWORD waited = 0; waited < StepTimeout; waited += 100, Sleep(100)) {
    found = CountTimerWindows();
    if (found.Open == expected && found.Running == expected) return;
  }
  Fail("expected " + std::to_string(expected) + " timers with their counts running; " + std::to_string(found.Open) +
       " open, " + std::to_string(found.Running) + " running");
}

// The sources of the pending deletions (pairs whose destination is empty), without
// the "\??\" that the system puts before them.
std::string PendingDeletions() {
  HKEY key;
  std::string found;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Control\\Session Manager", 0,
                    KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return found;
  wchar_t list[16384] = {};
  DWORD size = sizeof list - 4;
  if (RegQueryValueExW(key, L"PendingFileRenameOperations", nullptr, nullptr,
                       reinterpret_cast<BYTE*>(list), &size) == ERROR_SUCCESS) {
    for (const wchar_t* source = list; *source;) {
      const wchar_t* destination = source + wcslen(source) + 1;
      if (!*destination) found += U(wcsncmp(source, L"\\??\\", 4) ? source : source + 4) + "\n";
      source = destination + wcslen(destination) + 1;
    }
  }
  RegCloseKey(key);
  return found;
}

int Number(const char* text) {
  return std::atoi(text);
}

void StepWrite(const char* path, const char* text) {
  HANDLE file = CreateFileW(W(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  bool whole = file != INVALID_HANDLE_VALUE && WriteFile(file, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr) &&
               written == std::strlen(text);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!whole) Fail(std::string("cannot write ") + path);
}

bool FileHas(const char* path, const char* text) {
  if (!text[0]) return GetFileAttributesW(W(path).c_str()) != INVALID_FILE_ATTRIBUTES;
  HANDLE file = CreateFileW(W(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string content;
  char block[4096];
  DWORD got = 0;
  while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0) content.append(block, got);
  CloseHandle(file);
  return content.find(text) != std::string::npos;
}

void StepFileHas(const char* path, const char* text) {
  for (DWORD waited = 0; !FileHas(path, text); waited += 20) {
    if (waited >= StepTimeout) Fail(std::string("expected ") + path + " to hold \"" + text + "\"");
    Sleep(20);
  }
}

void StepExpectRegistry(const std::string& path, const std::string& name, const std::string& expected) {
  HKEY root = path.rfind("HKCU\\", 0) == 0 ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  wchar_t value[2048] = {};
  DWORD size = sizeof value - sizeof(wchar_t);
  DWORD type = 0;
  LONG read = RegGetValueW(root, W(path.substr(5)).c_str(), W(name).c_str(), RRF_RT_REG_SZ, &type, value, &size);
  if (read != ERROR_SUCCESS) Fail("expected the registry value " + path + "\\" + name + ", error " + std::to_string(read));
  if (U(value) != expected)
    Fail("expected the registry value " + name + " = \"" + expected + "\", got \"" + U(value) + "\"");
}

void StepVolatileKey(const std::string& path) {
  HKEY root = path.rfind("HKCU\\", 0) == 0 ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  std::string sub = path.substr(5);
  (void)RegDeleteTreeA(root, sub.c_str());
  HKEY key;
  if (RegCreateKeyExA(root, sub.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    Fail("cannot make the volatile key " + path);
  HKEY child;
  LONG refused = RegCreateKeyExA(key, "Lasting", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr);
  if (refused == ERROR_SUCCESS) {
    RegCloseKey(child);
    RegCloseKey(key);
    Fail("Windows made a lasting key under the volatile key " + path + "; the step cannot make a write fail");
  }
  RegCloseKey(key);
}

}  // namespace

// Starts command. Wine 8 now and then loses a new 64-bit process while it is still being
// set up (when address randomisation puts the Linux heap over the page of the shared user
// data; the test runs turn it off, tools/wine-session.sh): CreateProcess then says
// ERROR_INTERNAL_ERROR, which Wine gives when the process ended before its start-up was
// done, before the program's entry point. Such a start is made once more, and the log says
// so; any other failure, or a second one, ends the driver.
PROCESS_INFORMATION StartProgram(std::string command) {
  for (int attempt = 1;; ++attempt) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    std::wstring line = W(command);
    if (CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
      return started;
    DWORD error = GetLastError();
    if (error != ERROR_INTERNAL_ERROR || attempt == 2)
      Fail("cannot start " + command + ": error " + std::to_string(error));
    std::printf("Wine could not bring up %s (error %lu); starting it once more\n", command.c_str(), error);
  }
}

int main() {
  // The steps in UTF-8, from the wide command line (the ANSI argv would lose what the
  // code page lacks).
  int argc = 0;
  wchar_t** wideArgv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(U(wideArgv[i]));
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  for (int i = 1; i < argc; ++i) {
    std::string step = argv[i];
    StepStarted = GetTickCount();
    auto next = [&]() -> const char* {
      if (i + 1 >= argc) Fail("step " + step + " lacks an argument");
      return argv[++i];
    };
    if (step == "start") {
      std::string command = next();
      ShownAtStart = VisibleWindows();
      Started.push_back(StartProgram(command));
    } else if (step == "quiet") {
      StepQuiet(Number(next()));
    } else if (step == "gone") {
      const char* path = next();
      DWORD waited = 0;
      for (; GetFileAttributesW(W(path).c_str()) != INVALID_FILE_ATTRIBUTES && waited < StepTimeout; waited += 50)
        Sleep(50);
      if (waited >= StepTimeout) Fail(std::string("expected ") + path + " to be gone");
    } else if (step == "switches") {
      const char* text = next();
      Question = WaitForWindow(SwitchesTitle, StepTimeout);
      if (!Question) Fail("expected the switches box, none opened");
      std::string shown = TextOf(GetDlgItem(Question, IDC_SWITCHES_TEXT));
      std::printf("switches: %s\n", shown.c_str());
      if (shown.find(text) == std::string::npos) Fail(std::string("expected the switches box to hold \"") + text + "\"");
    } else if (step == "window") {
      Installer = WaitForWindow(InstallerTitle, StepTimeout);
      if (!Installer) Fail("expected the installer window, none opened");
    } else if (step == "question") {
      StepQuestion(next());
    } else if (step == "answer") {
      StepAnswer(Number(next()));
    } else if (step == "click") {
      Press(next());
    } else if (step == "set") {
      std::string name = next();
      SetControlText(Control(name), next());
    } else if (step == "set-short") {
      std::string name = next();
      const char* path = next();
      wchar_t shortPath[MAX_PATH];
      DWORD length = GetShortPathNameW(W(path).c_str(), shortPath, MAX_PATH);
      if (length == 0 || length >= MAX_PATH || !lstrcmpiW(shortPath, W(path).c_str()))
        Fail(std::string("no short form of ") + path);
      std::printf("short form: %s\n", U(shortPath).c_str());
      SetControlText(Control(name), U(shortPath));
    } else if (step == "check") {
      std::string name = next();
      SendMessageA(Control(name), BM_SETCHECK, Number(next()) ? BST_CHECKED : BST_UNCHECKED, 0);
      Notify(name, BN_CLICKED);
    } else if (step == "select") {
      std::string name = next();
      SendMessageA(Control(name), CB_SETCURSEL, Number(next()), 0);
      Notify(name, CBN_SELCHANGE);
    } else if (step == "focus") {
      Notify(next(), CBN_SETFOCUS);
    } else if (step == "expect-text") {
      std::string name = next();
      std::string expected = next(), got = TextOf(Control(name));
      if (got != expected) Fail("expected control " + name + " to read \"" + expected + "\", got \"" + got + "\"");
    } else if (step == "expect-state") {
      std::string name = next();
      StepExpectState(name, next());
    } else if (step == "expect-count") {
      std::string name = next();
      LRESULT expected = Number(next()), got = SendMessageA(Control(name), CB_GETCOUNT, 0, 0);
      if (got != expected) Fail("expected " + std::to_string(expected) + " entries in list " + name + ", got " + std::to_string(got));
    } else if (step == "expect-limit") {
      std::string name = next();
      LRESULT expected = Number(next()), got = SendMessageA(Control(name), EM_GETLIMITTEXT, 0, 0);
      if (got != expected) Fail("expected box " + name + " to take " + std::to_string(expected) + " characters, it takes " + std::to_string(got));
    } else if (step == "no-window") {
      StepNoWindow(Number(next()));
    } else if (step == "exit") {
      StepExit(Number(next()));
    } else if (step == "auto") {
      std::string text = next();
      AutoAnswers.push_back({text, Number(next())});
    } else if (step == "write") {
      const char* path = next();
      StepWrite(path, next());
    } else if (step == "file-has") {
      const char* path = next();
      StepFileHas(path, next());
    } else if (step == "expect-reg") {
      std::string key = next(), name = next();
      StepExpectRegistry(key, name, next());
    } else if (step == "volatile-key") {
      StepVolatileKey(next());
    } else if (step == "load") {
      const char* name = next();
      if (!LoadLibraryA(name)) Fail(std::string("cannot load ") + name);
    } else if (step == "hold") {
      const char* path = next();
      Held = CreateFileW(W(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      if (Held == INVALID_HANDLE_VALUE) Fail(std::string("cannot hold ") + path);
    } else if (step == "release") {
      CloseHandle(Held);
      Held = INVALID_HANDLE_VALUE;
    } else if (step == "pending") {
      std::string path = next(), pending = PendingDeletions();
      if (pending.find(path + "\n") == std::string::npos)
        Fail("expected a pending deletion of " + path + ", pending: " + pending);
    } else if (step == "no-pending") {
      std::string text = next(), pending = PendingDeletions();
      if (pending.find(text) != std::string::npos) Fail("expected no pending deletion of " + text + ", pending: " + pending);
    } else if (step == "shell") {
      const char* path = next();
      auto done = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", W(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
      if (done <= 32) Fail(std::string("the shell cannot open ") + path);
    } else if (step == "program") {
      const char* name = next();
      if (!WaitForProgram(name)) Fail(std::string("expected the program ") + name + " to run");
    } else if (step == "no-program") {
      const char* name = next();
      if (FindProgram(name)) Fail(std::string("expected no program ") + name + ", one runs");
    } else if (step == "on-top") {
      StepOnTop();
    } else if (step == "timer-welcome") {
      HWND box = WaitForWindow("Quib 1.22", StepTimeout);
      if (!box) Fail("expected the timer's first-run welcome");
      PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      HWND timer = nullptr;
      for (DWORD waited = 0; !timer && waited < StepTimeout; waited += 100, Sleep(100))
        timer = FindWindowA("QuibTime", nullptr);
      if (!timer) Fail("expected the timer's window after its welcome");
    } else if (step == "close") {
      CloseProgram(next());
    } else if (step == "timers-running") {
      StepTimersRunning(Number(next()));
    } else if (step == "expect-dpi") {
      StepExpectDpi(static_cast<UINT>(Number(next())));
    } else if (step == "shot") {
      StepShot(next());
    } else {
      Fail("unknown step " + step);
    }
    // A slow step in the log shows how near its bound a loaded machine brings it.
    DWORD took = GetTickCount() - StepStarted;
    if (took >= SlowStep) std::printf("slow step: %s took %lu ms\n", step.c_str(), took);
  }
  return 0;
}
